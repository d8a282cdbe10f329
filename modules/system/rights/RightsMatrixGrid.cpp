/*
 * Sets up a grid over a rights matrix and reads or changes the matrix behind it. IsHandleField
 * decides for both Show and SetAll which fields are operations, and a NULL cell means that the row
 * does not offer that operation. The methods keep no state of their own. Those that walk the rows
 * disable the controls meanwhile; ChosenKeys and ValuesOf return to the row they started from,
 * while Show and SetAll end on the first.
 */
#include "modules/system/rights/RightsMatrixGrid.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::system {

// The test is case-sensitive: a boolean "f101" is an operation, while "f" alone and "IfEdit" are
// not.
bool IsHandleField(const TField& field)
{
    const QString& name = field.FieldName();
    return field.DataType() == ftBoolean && name.size() > 1 && name.startsWith(u'f');
}

QHash<QString, QString> ReadHandleNames()
{
    TADODataSet list;
    OpenHandleList(list);
    QHash<QString, QString> out;
    for (list.First(); !list.Eof(); list.Next())
        out.insert(list.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed(),
                   list.FieldByName(QStringLiteral("HandleName")).AsString().trimmed());
    return out;
}

// The columns are made anew from the fields, so captions, widths and visibility are all set again
// here. Every column starts read-only, and only the mark and, if `editable`, the operations are
// opened.
void RightsMatrixGrid::Show(TDBGrid& grid, TDataSet& matrix, const QHash<QString, QString>& handleNames, bool markShown,
                            bool editable)
{
    TDBGridColumns& columns = grid.Columns();
    columns.BeginUpdate();
    columns.RebuildFromFields(matrix);
    // The operations that no row offers (NULL everywhere) are not shown.
    QSet<QString> offered;
    matrix.DisableControls();
    for (matrix.First(); !matrix.Eof(); matrix.Next())
        for (int i = 0; i < matrix.FieldCount(); ++i)
            if (IsHandleField(matrix.Fields(i)) && !matrix.Fields(i).IsNull()) offered.insert(matrix.Fields(i).FieldName().toLower());
    matrix.First();
    matrix.EnableControls();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        const QString name = c.FieldName().toUpper();
        c.SetReadOnly(true);
        if (name == u"SYSNO" || name == u"OBJECTNO" || name == u"LOGINID" || name == u"OBJECTTYPENO" || name == u"STOPUSESTATE") {
            c.SetVisible(false);
        } else if (name == u"IFEDIT") {
            c.SetVisible(markShown);
            c.SetTitle(QStringLiteral(" "));
            c.SetWidth(24);
            c.SetReadOnly(false);
        } else if (name == u"OBJECTNAME") {
            c.SetTitle(QStringLiteral("对象名称"));
            c.SetWidth(160);
        } else if (name == u"HANDLENAME") {
            c.SetTitle(QStringLiteral("操作者姓名"));
            c.SetWidth(160);
        } else if (const TField* f = matrix.FindField(c.FieldName()); f && IsHandleField(*f)) {
            // "f101" gives "101", the key into handleNames; an operation without a name there
            // shows its number.
            const QString handle = c.FieldName().mid(1);
            c.SetTitle(handleNames.value(handle, handle));
            c.SetWidth(48);
            // An empty matrix has no cell to judge by, so all its operations stay visible.
            c.SetVisible(matrix.IsEmpty() || offered.contains(c.FieldName().toLower()));
            c.SetReadOnly(!editable);
        }
    }
    // Moved only after the loop, which goes by column index.
    if (TColumn* mark = columns.FindColumnByField(QStringLiteral("IfEdit")); mark && markShown) columns.Move(mark->Index(), 0);
    columns.EndUpdate();
    int shown = 0;
    for (int i = 0; i < columns.Count(); ++i) shown += columns[i].Visible() ? 1 : 0;
    // At least one visible column stays unfrozen: three or more freeze two, two freeze one, one
    // freezes none.
    grid.SetFrozenCols(shown > 2 ? 2 : (shown > 1 ? 1 : 0));
}

// A row is put into edit state at its first differing cell and posted once. With `held` true, a
// row of false, NULL and true changes only its first cell; a row that already agrees is not
// posted.
void RightsMatrixGrid::SetAll(TDataSet& matrix, bool held)
{
    matrix.DisableControls();
    for (matrix.First(); !matrix.Eof(); matrix.Next()) {
        for (int i = 0; i < matrix.FieldCount(); ++i) {
            TField& f = matrix.Fields(i);
            if (!IsHandleField(f) || f.IsNull() || f.AsBoolean() == held) continue;
            if (matrix.State() == dsBrowse) matrix.Edit();
            f.SetAsBoolean(held);
        }
        if (matrix.State() != dsBrowse) matrix.Post();
    }
    matrix.First();
    matrix.EnableControls();
}

QStringList RightsMatrixGrid::ChosenKeys(TDataSet& matrix, const QString& keyField)
{
    if (!matrix.Active() || matrix.IsEmpty()) return {};
    // Posts a pending edit first, so that a mark just set is counted and the walk starts from
    // browse state.
    if (matrix.State() != dsBrowse) matrix.Post();
    QStringList marked;
    const Variant current = matrix.FieldByName(keyField).Value();
    matrix.DisableControls();
    for (matrix.First(); !matrix.Eof(); matrix.Next())
        if (!matrix.FieldByName(QStringLiteral("IfEdit")).IsNull() && matrix.FieldByName(QStringLiteral("IfEdit")).AsBoolean())
            marked << matrix.FieldByName(keyField).AsString().trimmed();
    matrix.Locate(keyField, current);
    matrix.EnableControls();
    // The current row stands in only when no mark was found; its key was saved before the walk
    // moved the cursor.
    if (marked.isEmpty() && !current.isEmpty()) marked << current.toString().trimmed();
    return marked;
}

// The result follows the order of the rows, not that of `keys`. Row keys are trimmed before
// comparing, so `keys` must be trimmed too, as ChosenKeys returns them.
QStringList RightsMatrixGrid::ValuesOf(TDataSet& matrix, const QString& keyField, const QStringList& keys, const QString& field)
{
    QStringList out;
    if (!matrix.Active()) return out;
    const Variant current = matrix.FieldByName(keyField).Value();
    matrix.DisableControls();
    for (matrix.First(); !matrix.Eof(); matrix.Next())
        if (keys.contains(matrix.FieldByName(keyField).AsString().trimmed())) out << matrix.FieldByName(field).AsString().trimmed();
    matrix.Locate(keyField, current);
    matrix.EnableControls();
    return out;
}

} // namespace orvia::modules::system
