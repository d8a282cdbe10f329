/*
 * Patches rows of an open result set from a separate work set that is read under a key condition.
 * Rows handles a list of bills and AfterSave a single one. Both note a neighbour before the patch,
 * because a deleted row no longer has one, then swap rows through replaceRow while a ResultPatch
 * is alive, and find their place again with relocate. A failing detail query is swallowed at the
 * end, so the patched list stays.
 */
#include "framework/forms/input/TResultRowRefresh.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

namespace {

// The result's order and scroll events held for the time of a patch.
class ResultPatch {
public:
    // The sort is lifted because replaceRow depends on positions, and a row with a changed sort
    // value would move while it is being written.
    explicit ResultPatch(TDataSet& result) : m_result(result), m_sort(result.Sort()), m_quiet(result.AfterScroll.suspend())
    {
        m_result.DisableControls();
        if (!m_sort.isEmpty()) m_result.SetSort(QString());
    }
    ~ResultPatch()
    {
        // The patched rows are what the database holds: nothing is left to write back.
        if (m_result.Active() && m_result.GetRecordset()) m_result.GetRecordset()->AcceptChanges();
        // AfterScroll is still suspended here, since m_quiet is destroyed only after this body has
        // run. Sorting again therefore raises no scroll event.
        if (!m_sort.isEmpty() && m_result.Active()) m_result.SetSort(m_sort);
        m_result.EnableControls();
    }

private:
    TDataSet& m_result;
    QString m_sort;
    Event<TDataSet&>::Suspension m_quiet;
};

QString inList(const QString& keyField, const QStringList& keys)
{
    QStringList quoted;
    for (const QString& k : keys) quoted << sql::quotedLiteral(k);
    // The two-argument arg fills both places in one pass, so a key containing %1 is not replaced
    // again. Keys must not be empty, or the condition would read IN ().
    return QStringLiteral("%1 IN (%2)").arg(keyField, quoted.join(u','));
}

// The key of the row shown after the key's row (before it when it is the
// last), so that the list keeps its place when that row leaves.
Variant neighbourKey(TDataSet& result, const QString& keyField, const Variant& key)
{
    if (key.isEmpty() || key.isNull()) return {};
    // The search moves through a clone, which leaves the cursor of the result itself where it is.
    TDataSet view;
    view.Clone(result);
    view.SetSort(result.Sort());
    if (!view.Locate(keyField, key)) return {};
    // With rows A, B, C as shown, B yields C and C yields B. A lone row yields an empty Variant,
    // which relocate ignores.
    view.Next();
    if (!view.Eof()) return view.FieldByName(keyField).Value();
    view.Locate(keyField, key);
    view.Prior();
    return view.Bof() && view.FieldByName(keyField).Value() == key ? Variant() : view.FieldByName(keyField).Value();
}

// Back on the key's row, or on its neighbour when the row left the list.
void relocate(TDataSet& result, const QString& keyField, const Variant& key, const Variant& neighbour)
{
    if (key.isEmpty() || key.isNull() || result.IsEmpty()) return;
    if (!result.Locate(keyField, key) && !neighbour.isEmpty() && !neighbour.isNull()) result.Locate(keyField, neighbour);
}

} // namespace

// Columns are matched by name, so the two sets may differ in order and number. A target column
// without a source keeps its value, and fields that are not fkData are skipped.
void TResultRowRefresh::copyRow(const TDataSet& from, TDataSet& to)
{
    for (int i = 0; i < to.FieldCount(); ++i) {
        TField& target = to.Fields(i);
        if (target.FieldKind() != fkData) continue;
        const TField* source = from.FindField(target.FieldName());
        if (!source) continue;
        const bool readOnly = target.ReadOnly();
        target.SetReadOnly(false);
        target.SetValue(source->Value());
        target.SetReadOnly(readOnly);
    }
}

bool TResultRowRefresh::replaceRow(TDataSet& work, const QString& keyField, const QString& key, bool addWhenMissing)
{
    TDataSet& result = m_form.datasetResult;
    const bool found = result.Locate(keyField, Variant(key));
    // This must be known before the delete. Deleting row 3 of 3 leaves the cursor on row 2, where
    // Insert would put the new row too early, so Append is used. Deleting row 2 of 3 leaves it on
    // the old row 3, and Insert restores position 2.
    const bool atEnd = !found || result.RecNo() == result.RecordCount();
    if (found) result.Delete();
    else if (!addWhenMissing) return false;
    // The old row is already gone here, so a bill the work set did not return disappears from the
    // list.
    if (!work.Locate(keyField, Variant(key))) return false;
    if (atEnd || result.IsEmpty()) result.Append();
    else result.Insert();
    copyRow(work, result);
    result.Post();
    return true;
}

void TResultRowRefresh::Rows(const QString& billNos, const QString& keyField)
{
    const QStringList keys = SplitKeys(billNos);
    TRule* rule = m_form.GetRule();
    TDataSet& result = m_form.datasetResult;
    if (keys.isEmpty() || !rule || !result.Active() || !m_form.DataModule()) return;
    const QString currentField = m_form.GetBlNoFieldName();
    const TField* f = result.IsEmpty() ? nullptr : result.FindField(currentField);
    // The key is kept as a value because the patch moves the cursor. With an empty result it stays
    // empty, and neighbourKey and relocate then do nothing.
    const Variant current = f ? f->Value() : Variant();
    const Variant neighbour = neighbourKey(result, currentField, current);
    TADODataSet work;
    work.SetConnection(&m_form.DataModule()->DBConn);
    rule->ReadListRows(inList(keyField, keys), work);
    {
        ResultPatch patch(result);
        // Bills that are not in the list are not added, even when the work set returned them.
        for (const QString& key : keys) replaceRow(work, keyField, key, false);
    }
    try {
        rule->QueryResultDetail();
    } catch (const std::exception&) {
    }
    relocate(result, currentField, current, neighbour);
    // Comes last, when the cursor is on its final row.
    m_form.ReloadCurrentBill();
}

void TResultRowRefresh::AfterSave(int mode, const QString& keyField)
{
    TRule* rule = m_form.GetRule();
    TDataSet& result = m_form.datasetResult;
    const TField* keyOfMaster = m_form.datasetMaster.Active() ? m_form.datasetMaster.FindField(keyField) : nullptr;
    if (!rule || !keyOfMaster || !m_form.DataModule() || (mode != 0 && mode != 1)) return;
    const QString key = keyOfMaster->AsString();
    const QString condition = QStringLiteral("%1 = %2").arg(keyField, sql::quotedLiteral(key));
    if (!result.Active()) {
        // Nothing listed yet: the saved bill is the list.
        rule->Query(condition, true, true);
        result.Locate(keyField, Variant(key));
        return;
    }
    // An appended bill has no old row in the list, hence no neighbour to fall back on.
    const Variant neighbour = mode == 1 ? neighbourKey(result, keyField, Variant(key)) : Variant();
    TADODataSet work;
    work.SetConnection(&m_form.DataModule()->DBConn);
    if (mode == 0) rule->RefreshQuery(condition, work, false); // the new bill joins the list's condition
    else rule->ReadListRows(condition, work);
    {
        ResultPatch patch(result);
        replaceRow(work, keyField, key, mode == 0);
    }
    relocate(result, keyField, Variant(key), neighbour);
    try {
        rule->QueryResultDetail();
    } catch (const std::exception&) {
    }
}

} // namespace orvia
