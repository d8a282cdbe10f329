/*
 * Decides row by row whether a picker offers a row. prepare turns the filter's settings into
 * column numbers and trimmed texts, and matches tests a row against them, ending with the caller's
 * Accept. Apply prepares once for the whole row set while Matches prepares anew on every call, so
 * a loop over many rows belongs in Apply.
 */
#include "framework/dialogs/pick/PickFilter.h"

namespace orvia::pick {

QString PickFilter::PathSegment(const QString& node)
{
    return u'/' + node.trimmed() + u'/';
}

QString PickFilter::Needle(const QString& text)
{
    return PickRowSet::UpperLatin(text.trimmed());
}

PickFilter::Prepared PickFilter::prepare(const PickRowSet& rows) const
{
    Prepared p;
    p.needle = Needle(Text);
    if (!PathNode.trimmed().isEmpty()) {
        p.pathColumn = rows.ColumnIndex(PathField);
        p.segment = PathIsKey || PathIsPrefix ? PathNode.trimmed() : PathSegment(PathNode);
    }
    // The prepared sets are pointers into ValueSets, which must therefore stay unchanged while a
    // Prepared is in use.
    for (const auto& [field, values] : ValueSets)
        if (!values.isEmpty()) p.sets.emplace_back(rows.ColumnIndex(field), &values);
    return p;
}

bool PickFilter::matches(const PickRowSet& rows, int row, const Prepared& p) const
{
    if (!ShowStopped && !rows.InUse(row)) return false;
    const QString& id = rows.Id(row);
    if (!MarkedIds.isEmpty() && !MarkedIds.contains(id)) return false;
    if (ExcludedIds.contains(id)) return false;
    if (!p.needle.isEmpty() && !rows.SearchKey(row).contains(p.needle)) return false;
    if (!p.segment.isEmpty()) {
        // Without the path field the column is -1 and Value gives an empty text, so a wanted node
        // then rejects the row.
        const QString path = rows.Value(row, p.pathColumn);
        // For node 12 the path "/1/12/7/" passes the last test but fails PathDirect, which wants
        // "/12/" at the end.
        const bool passes = PathIsKey      ? path.trimmed() == p.segment
                            : PathIsPrefix ? path.trimmed().startsWith(p.segment)
                            : PathDirect ? path.trimmed().endsWith(p.segment)
                                         : path.contains(p.segment);
        if (!passes) return false;
    }
    for (const auto& [column, values] : p.sets)
        if (!values->contains(rows.Value(row, column).trimmed())) return false;
    return !Accept || Accept(rows, row);
}

bool PickFilter::Matches(const PickRowSet& rows, int row) const
{
    return matches(rows, row, prepare(rows));
}

std::vector<int> PickFilter::Apply(const PickRowSet& rows) const
{
    const Prepared p = prepare(rows);
    std::vector<int> out;
    out.reserve(size_t(rows.RowCount()));
    for (int r = 0; r < rows.RowCount(); ++r)
        if (matches(rows, r, p)) out.push_back(r);
    return out;
}

} // namespace orvia::pick
