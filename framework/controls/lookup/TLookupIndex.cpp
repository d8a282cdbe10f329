/*
 * Copies a code table's rows into memory and answers key lookups and name searches from that copy.
 * Reading fills three structures that share row numbers: the rows, their case-folded names and a
 * hash from key to row. A search returns row numbers and keeps them, so that longer text can be
 * tested against fewer rows.
 */
#include "framework/controls/lookup/TLookupIndex.h"

#include "platform/db/DataSet.h"

namespace orvia {

QString lookupCodeName(const QString& code, const QString& name, bool codeIsName)
{
    if (codeIsName || code.isEmpty()) return name;
    return code + u' ' + name;
}

QString stripLookupCode(const QString& text)
{
    const int blank = text.indexOf(u' ');
    return blank < 0 ? text : text.mid(blank + 1);
}

void TLookupIndex::clear()
{
    m_rows.clear();
    m_folded.clear();
    m_byKey.clear();
    // Row numbers from an old search mean nothing once the rows go, so the next search must scan
    // in full.
    m_hasLast = false;
    m_result.clear();
}

void TLookupIndex::read(TDataSet& rows, const Fields& fields)
{
    clear();
    if (!rows.Active()) return;
    TField& key = rows.FieldByName(fields.key);
    TField& code = rows.FieldByName(fields.code);
    TField& name = rows.FieldByName(fields.name);
    TField* stop = fields.stop.isEmpty() ? nullptr : rows.FindField(fields.stop);
    const bool codeIsName = code.FieldName().compare(name.FieldName(), Qt::CaseInsensitive) == 0;
    switch (key.DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc: case ftFloat: case ftCurrency:
    case ftBCD: case ftFMTBcd: m_numericKey = true; break;
    default: m_numericKey = false;
    }

    // A walk in a view of its own: the rows' dataset is not moved, and the
    // dataset may be shared with other controls.
    TDataSet view;
    view.Clone(rows);
    if (rows.Filtered() && !rows.Filter().isEmpty()) {
        view.SetFilter(rows.Filter());
        view.SetFiltered(true);
    }
    if (!rows.Sort().isEmpty()) view.SetSort(rows.Sort());
    // Fields are looked up again by name because the walk must read the view's current row, not
    // that of rows.
    TField& vKey = view.FieldByName(key.FieldName());
    TField& vCode = view.FieldByName(code.FieldName());
    TField& vName = view.FieldByName(name.FieldName());
    TField* vStop = stop ? view.FindField(stop->FieldName()) : nullptr;
    m_rows.reserve(size_t(view.RecordCount()));
    m_folded.reserve(size_t(view.RecordCount()));
    for (view.First(); !view.Eof(); view.Next()) {
        TLookupRow r;
        r.key = vKey.AsString().trimmed();
        r.code = vCode.AsString().trimmed();
        r.name = vName.AsString().trimmed();
        r.codeName = lookupCodeName(r.code, r.name, codeIsName);
        r.item = fields.keyFirst ? r.key + u'\t' + r.codeName : r.codeName + u'\t' + r.key;
        // A missing field or a null counts as in use; otherwise a true value means in use.
        r.inUse = !vStop || vStop->IsNull() || vStop->AsBoolean();
        // size() is the index this row gets when it is pushed below.
        if (!m_byKey.contains(r.key)) m_byKey.insert(r.key, int(m_rows.size())); // the first row of a key
        // Folded before r is moved away; both vectors grow together, so their indexes match.
        m_folded.push_back(r.name.toCaseFolded());
        m_rows.push_back(std::move(r));
    }
}

const std::vector<int>& TLookupIndex::search(const QString& text)
{
    const QString needle = text.trimmed().toCaseFolded();
    // Narrowing a previous search: its results hold every row that can still match.
    const bool narrowing = m_hasLast && !m_lastNeedle.isEmpty() && needle.startsWith(m_lastNeedle);
    m_scratch.clear();
    if (narrowing) {
        // After "ab", typing "abc" tests only the rows found for "ab". These were offered already,
        // and setOffered forces a full scan, so the flag needs no second check.
        for (int i : m_result)
            if (QStringView(m_folded[size_t(i)]).contains(needle)) m_scratch.push_back(i);
    } else {
        const int n = int(m_rows.size());
        for (int i = 0; i < n; ++i)
            if (m_rows[size_t(i)].offered && QStringView(m_folded[size_t(i)]).contains(needle)) m_scratch.push_back(i);
    }
    m_result.swap(m_scratch);
    m_lastNeedle = needle;
    m_hasLast = true;
    return m_result;
}

bool TLookupIndex::keyAccepts(const QString& value) const
{
    // Blank text passes even for a numeric key; 12.5 passes too, 12a does not.
    if (!m_numericKey || value.trimmed().isEmpty()) return true;
    bool ok = false;
    value.trimmed().toDouble(&ok);
    return ok;
}

} // namespace orvia
