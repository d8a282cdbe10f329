/*
 * Moves rows in two passes: it first collects the keys of all, the ticked or the current row, then
 * finds each key again, copies the row and deletes it.
 */
#include "modules/expenses/common/MoveRows.h"

#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"

namespace orvia::modules::expenses {

QStringList MoveRows(TDataSet& from, TGridSelect& marks, TDataSet& to, const QString& keyField, bool all)
{
    QStringList keys;
    if (!from.Active() || from.IsEmpty()) return keys;
    const QByteArray key = keyField.toLatin1();
    if (all) {
        for (from.First(); !from.Eof(); from.Next()) keys << textOf(from, key.constData());
    } else if (marks.SelectedCount() > 0)
        marks.GetSelectedList(keys);
    else
        keys << textOf(from, key.constData());
    // Working from collected keys keeps the deletions from disturbing the walk over the source. A
    // key no longer found is skipped.
    for (const QString& k : keys) {
        if (!from.Locate(keyField, Variant(k))) continue;
        to.Append();
        for (int i = 0; i < from.FieldCount(); ++i) {
            const TField& source = from.Fields(i);
            if (source.FieldKind() != fkData) continue;
            if (TField* target = to.FindField(source.FieldName())) target->SetValue(source.Value());
        }
        to.Post();
        // Deleted last, because the copy reads from this row.
        from.Delete();
    }
    marks.UnselectAll();
    return keys;
}

} // namespace orvia::modules::expenses
