/*
 * Fills working copies of source rows, walks and renumbers them, turns ticks into a key filter and
 * takes back a copy into a bill that was not completed. Flags changed on the way (read-only,
 * filter, controls) are restored by scope objects, so they come back even when a step throws.
 * TargetUndo works the same way: it must exist before the first write to the master, is told of
 * each appended row, and undoes everything at the end of its scope unless commit() came first.
 */
#include "framework/forms/import/ImportRows.h"

#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <algorithm>

namespace orvia::import {

// SkipEmptyParts drops items of no length; the test after trimming drops those made of blanks, so
// "a, ,b," gives "a" and "b".
QStringList splitList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts))
        if (const QString t = item.trimmed(); !t.isEmpty()) out << t;
    return out;
}

TSqlCondition noRows()
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=2"));
    return c;
}

bool isAmountType(TFieldType type) { return type == ftCurrency || type == ftBCD || type == ftFMTBcd; }

void assignLiftingReadOnly(TField& field, const Variant& value)
{
    // The destructor sets the old flag again when SetValue throws too, so a refused value cannot
    // leave the field writable.
    struct Restore {
        TField& f;
        bool readOnly;
        ~Restore() { f.SetReadOnly(readOnly); }
    } restore{field, field.ReadOnly()};
    field.SetReadOnly(false);
    field.SetValue(value);
}

FilterLifted::FilterLifted(TDataSet& dataSet) : m_dataSet(dataSet), m_filtered(dataSet.Filtered())
{
    if (m_filtered) m_dataSet.SetFiltered(false);
}

FilterLifted::~FilterLifted()
{
    // A dataset closed in the meantime is not filtered again.
    if (m_filtered && m_dataSet.Active()) m_dataSet.SetFiltered(true);
}

namespace {

// A text that changes when a data field is renamed, retyped, resized or moved; a field Code of
// type 1 and size 20 gives "Code:1:20". Fields of other kinds are left out, as they are not copied
// either.
QString structureOf(const TDataSet& dataSet)
{
    QStringList parts;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        if (f.FieldKind() != fkData) continue;
        parts << QStringLiteral("%1:%2:%3").arg(f.FieldName()).arg(int(f.DataType())).arg(f.Size());
    }
    return parts.join(u';');
}

} // namespace

void buildCheckedCopy(TDataSet& source, TDataSet& copy, QString& structure)
{
    const QString now = structureOf(source);
    const QString filter = copy.Filter();
    const bool filtered = copy.Filtered();
    copy.Close();
    // The second test is needed when the texts agree but nothing was built yet: a source without
    // data fields gives an empty text, equal to a fresh `structure`.
    if (now != structure || copy.FieldDefs().empty()) {
        copy.FieldDefs().Clear();
        copy.FieldDefs().Add(QStringLiteral("check"), ftBoolean);
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& f = source.Fields(i);
            if (f.FieldKind() != fkData) continue;
            // A field of unknown type is held as wide text, so that the copy has a definite type
            // for it.
            copy.FieldDefs().Add(f.FieldName(), f.DataType() == ftUnknown ? ftWideString : f.DataType(), f.Size());
        }
        structure = now;
    }
    copy.CreateDataSet();
    ControlsDisabled off(copy);
    std::vector<std::pair<TField*, TField*>> pairs;
    // The fields are paired by name once, after CreateDataSet has made those of the copy, and not
    // looked up again for each row.
    for (int i = 0; i < source.FieldCount(); ++i)
        if (TField* target = copy.FindField(source.Fields(i).FieldName()); target && source.Fields(i).FieldKind() == fkData)
            pairs.emplace_back(&source.Fields(i), target);
    TField& check = copy.FieldByName(QStringLiteral("check"));
    // A closed source still gives an open copy with all its columns and no rows.
    if (source.Active()) {
        ControlsDisabled sourceOff(source);
        for (source.First(); !source.Eof(); source.Next()) {
            copy.Append();
            check.SetValue(false);
            for (const auto& [from, to] : pairs) to->SetValue(from->Value());
            copy.Post();
        }
        source.First();
    }
    // The filter read before closing is set again after the rows are in.
    copy.SetFilter(filter);
    copy.SetFiltered(filtered);
    copy.First();
}

void takeLabels(const TDataSet& source, TDataSet& copy)
{
    for (int i = 0; i < source.FieldCount(); ++i)
        if (TField* f = copy.FindField(source.Fields(i).FieldName())) f->SetDisplayLabel(source.Fields(i).DisplayLabel());
    if (TField* check = copy.FindField(QStringLiteral("check"))) check->SetDisplayLabel(QStringLiteral("勾选"));
}

// The state at this moment decides how to undo. A master in browse had no edit of its own, so a
// later one can be cancelled whole. One already being edited holds the user's input, so the old
// values of the named fields are kept instead.
TargetUndo::TargetUndo(TDataSet& master, const QStringList& masterFields)
    : m_master(master), m_masterBrowsing(master.State() == dsBrowse)
{
    for (const QString& name : masterFields)
        if (TField* f = master.FindField(name)) m_values.emplace_back(f, f->Value());
}

TargetUndo::~TargetUndo()
{
    if (m_committed) return;
    // Undoing must not throw out of the unwinding: each step is on its own.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) {
        // Within a dataset the highest row goes first, so a deletion does not shift those still to
        // be deleted: rows 3, 4 and 5 go as 5, 4, 3.
        return a.first != b.first ? a.first < b.first : a.second.row > b.second.row;
    });
    for (const auto& [dataSet, row] : m_rows) {
        try {
            // An unfinished insert or edit is dropped before the cursor moves; a bookmark no
            // longer valid is passed over.
            if (dataSet->State() == dsInsert || dataSet->State() == dsEdit) dataSet->Cancel();
            if (dataSet->BookmarkValid(row)) {
                dataSet->GotoBookmark(row);
                dataSet->Delete();
            }
        } catch (...) {
        }
    }
    try {
        if (m_masterBrowsing) {
            if (m_master.State() != dsBrowse) m_master.Cancel();
        } else {
            // Cancel would throw away the user's own edit here, so the saved values are written
            // back one by one.
            for (const auto& [field, value] : m_values) assignLiftingReadOnly(*field, value);
        }
    } catch (...) {
    }
}

void RenumberRows(TDataSet& dataSet)
{
    TField* number = dataSet.Active() ? dataSet.FindField(QStringLiteral("RowNo")) : nullptr;
    if (!number) return;
    // The walk moves the cursor, so its row is marked first and gone back to at the end.
    const TBookmark at = dataSet.GetBookmark();
    {
        ControlsDisabled off(dataSet);
        int n = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            dataSet.Edit();
            assignLiftingReadOnly(*number, ++n);
            dataSet.Post();
        }
    }
    if (at && dataSet.BookmarkValid(at)) dataSet.GotoBookmark(at);
}

// The walk lifts the filter, so ticked rows hidden by it count too. Callers must read an empty
// result as "nothing ticked", because an empty filter restricts nothing.
QString tickedKeyFilter(TDataSet& dataSet, const QString& tickField, const QString& keyField)
{
    QStringList terms;
    forEachRow(dataSet, [&] {
        if (dataSet.FieldByName(tickField).AsBoolean())
            terms << QStringLiteral("(%1=%2)").arg(keyField, sql::quotedLiteral(dataSet.FieldByName(keyField).AsString()));
    });
    return terms.join(QStringLiteral(" OR "));
}

// Unlike buildCheckedCopy, this makes the structure anew on each call and takes the rows outside
// the source's filter as well.
void copyRows(TDataSet& source, TDataSet& copy, const QString& booleanFirst)
{
    copy.Close();
    copy.FieldDefs().Clear();
    if (!booleanFirst.isEmpty()) copy.FieldDefs().Add(booleanFirst, ftBoolean);
    std::vector<std::pair<TField*, QString>> fields;
    for (int i = 0; i < source.FieldCount(); ++i) {
        TField& f = source.Fields(i);
        if (f.FieldKind() != fkData) continue;
        // A source field with the mark's name is left out whatever its case; otherwise the name
        // would be defined twice.
        if (!booleanFirst.isEmpty() && f.FieldName().compare(booleanFirst, Qt::CaseInsensitive) == 0) continue;
        copy.FieldDefs().Add(f.FieldName(), f.DataType() == ftUnknown ? ftWideString : f.DataType(), f.Size());
        fields.emplace_back(&f, f.FieldName());
    }
    copy.CreateDataSet();
    ControlsDisabled off(copy);
    TField* mark = booleanFirst.isEmpty() ? nullptr : copy.FindField(booleanFirst);
    forEachRow(source, [&] {
        copy.Append();
        if (mark) mark->SetValue(false);
        for (const auto& [from, name] : fields) copy.FieldByName(name).SetValue(from->Value());
        copy.Post();
    });
    copy.First();
}

} // namespace orvia::import
