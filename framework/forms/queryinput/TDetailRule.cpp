/*
 * Keeps dataset descriptions by key, opens the list and the editable rows through them, and writes
 * the edited rows back. Callers register the descriptions and set BillKind, BillNo and DetailSQL
 * first; BillCondition then builds the condition that QueryResult and QueryDetail take, both going
 * through open(). QueryDetail also notes the loaded keys on the dataset, which is how a later Save
 * can tell deleted rows. Save runs its hooks around one transaction, with the two owner fields
 * filled in beforehand.
 */
#include "framework/forms/queryinput/TDetailRule.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDBWriter.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// Keeps the controls of a dataset disabled for one scope; the destructor enables them again even
// when opening throws.
class ControlsOff {
public:
    explicit ControlsOff(TDataSet* ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~ControlsOff() { m_ds->EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet* m_ds;
};

} // namespace

TDetailRule::TDetailRule(TADOConnection* connection) : m_connection(connection) {}

TDetailRule::~TDetailRule() = default;

void TDetailRule::AddDataSet(const Variant& key, const TDatasetInfo& description)
{
    // A known key has its description overwritten in place, so its position and any pointer
    // already handed out by GetDatasetInfo stay valid.
    for (auto& [k, d] : m_dataSets)
        if (k == key) {
            *d = description;
            return;
        }
    // Each description lives in its own heap object, so growing the vector does not move it.
    m_dataSets.emplace_back(key, std::make_unique<TDatasetInfo>(description));
}

void TDetailRule::AddRowsAndList(TADODataSet& rows, const QString& table, TADODataSet& list, const QString& view, const QString& numberField,
                                 const QString& kindField)
{
    TDatasetInfo edited;
    edited.DataSet = &rows;
    edited.Kind = DetailRuleKind::Rows;
    edited.TableName = table;
    edited.KeyField = QStringLiteral("ID");
    edited.NumberField = numberField;
    edited.BillKindField = kindField;
    AddDataSet(table, edited);
    TDatasetInfo listed;
    listed.DataSet = &list;
    listed.Kind = DetailRuleKind::List;
    listed.TableName = view;
    listed.SelectSQL = QStringLiteral("SELECT * FROM ") + view;
    listed.KeyField = QStringLiteral("ID");
    listed.NumberField = numberField;
    listed.BillKindField = kindField;
    listed.OrderField = QStringLiteral("ID");
    // The second key is derived from the table name: a table "T1" gives the keys "T1" and
    // "T1RESULT".
    AddDataSet(QString(table + QStringLiteral("RESULT")), listed);
}

TDatasetInfo* TDetailRule::GetDatasetInfo(uint8_t kind) const
{
    for (const auto& [k, d] : m_dataSets)
        if (d->Kind == kind) return d.get();
    return nullptr;
}

TSqlCondition TDetailRule::BillCondition(const TDatasetInfo& description) const
{
    TSqlCondition c(QStringLiteral("TabV"));
    // Field names go into the text and values travel as parameters. With neither field described,
    // the condition reads BlKindNo = BillKind and BlNo = BillNo.
    const QString kindField = description.BillKindField.isEmpty() ? QStringLiteral("BlKindNo") : description.BillKindField;
    const QString noField = description.NumberField.isEmpty() ? QStringLiteral("BlNo") : description.NumberField;
    c.sql(kindField + QStringLiteral(" = ")).value(BillKind).sql(QStringLiteral(" and ") + noField + QStringLiteral(" = ")).value(BillNo);
    return c;
}

void TDetailRule::open(TDatasetInfo& description, const QString& innerSql, const QString& fields,
                       const TSqlCondition& condition)
{
    // A dataset of another type, or none, is passed over without an error.
    auto* ds = dynamic_cast<TCustomADODataSet*>(description.DataSet);
    if (!ds) return;
    ControlsOff off(ds);
    // The dataset is closed before its connection and command text are replaced, then reopened
    // with the new ones.
    ds->Close();
    if (m_connection) ds->SetConnection(m_connection);
    const TDBReader reader(innerSql);
    // An empty condition becomes "1=2", which matches no row: the dataset still opens with its
    // fields, and a forgotten condition cannot load the whole table.
    ds->SetCommandText(reader.StatementFor(condition.isEmpty() ? QStringLiteral("1=2") : condition.Text(), fields,
                                           description.OrderField));
    // Bound after the command text is set, because the values belong to the parameters of that
    // statement.
    condition.Bind(ds->Parameters());
    ds->Open();
}

void TDetailRule::QueryResult(const TSqlCondition& condition)
{
    if (TDatasetInfo* list = GetDatasetInfo(DetailRuleKind::List))
        open(*list, list->SelectSQL, list->FieldList.isEmpty() ? QStringLiteral("*") : list->FieldList, condition);
}

void TDetailRule::QueryDetail(const TSqlCondition& condition)
{
    TDatasetInfo* rows = GetDatasetInfo(DetailRuleKind::Rows);
    if (!rows || DetailSQL.trimmed().isEmpty()) return;
    open(*rows, DetailSQL, QStringLiteral("*"), condition);
    // The loaded keys: a key gone at the save is a deleted row (a row the open's handlers added has none yet).
    if (TDataSet* ds = rows->DataSet; ds && ds->FindField(rows->KeyField)) {
        // Keys 7, null and 9 give "7,9,". The list reflects the rows as loaded, so it has to be
        // taken here, before the user edits anything.
        QString ids;
        TDataSet view;
        view.Clone(*ds);
        for (view.First(); !view.Eof(); view.Next())
            if (!view.FieldByName(rows->KeyField).IsNull()) ids += view.FieldByName(rows->KeyField).AsString() + u',';
        ds->SetFilter(ids);
    }
}

void TDetailRule::fillOwnerBill(TDatasetInfo& rows)
{
    // Without a bill-kind field the rows are left as they are.
    if (rows.BillKindField.isEmpty() || !CurrentDataSet) return;
    TField* kind = CurrentDataSet->FindField(rows.BillKindField);
    TField* number = rows.NumberField.isEmpty() ? nullptr : CurrentDataSet->FindField(rows.NumberField);
    if (!kind) return;
    // Walking a clone leaves the current row of CurrentDataSet alone.
    TDataSet view;
    view.Clone(*CurrentDataSet);
    for (view.First(); !view.Eof(); view.Next()) {
        TField& k = view.FieldByName(rows.BillKindField);
        // Only empty fields are filled: a row with no kind but number "A1" receives BillKind and
        // keeps "A1".
        const bool fillKind = k.AsString().isEmpty();
        const bool fillNo = number && view.FieldByName(rows.NumberField).AsString().isEmpty();
        if (!fillKind && !fillNo) continue;
        view.Edit();
        if (fillKind) k.SetValue(BillKind);
        if (fillNo) view.FieldByName(rows.NumberField).SetValue(BillNo);
        view.Post();
    }
}

void TDetailRule::Save(int mode)
{
    Mode = uint8_t(mode);
    TDatasetInfo* rows = GetDatasetInfo(DetailRuleKind::Rows);
    if (!rows || !rows->DataSet) throw EDatabaseError(QStringLiteral("没有明细数据集，无法保存。"));
    // Set before the hooks run, since fillOwnerBill and overriding classes work on CurrentDataSet.
    CurrentDataSet = rows->DataSet;
    auto* ds = dynamic_cast<TCustomADODataSet*>(rows->DataSet);
    if (!ds) throw EDatabaseError(QStringLiteral("明细数据集不能写入。"));
    // Mode 2, the delete, skips BeforeSave as well as the filling; BeforeWrite still runs in every
    // mode.
    if (mode != 2) {
        BeforeSave();
        fillOwnerBill(*rows);
    }
    BeforeWrite();
    QString fields = rows->FieldList.trimmed();
    if (fields.isEmpty() || fields == u"*") {
        QStringList all;
        // Without an explicit field list, the data fields except the key are written; calculated
        // and lookup fields have no column of their own in the table. Fields ID, BlNo, Qty and a
        // calculated Total give "BlNo,Qty".
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i).FieldKind() == fkData && ds->Fields(i).FieldName().compare(rows->KeyField, Qt::CaseInsensitive) != 0)
                all << ds->Fields(i).FieldName();
        fields = all.join(u',');
    }
    // Every row of the tab or none: one transaction, each statement with its values as parameters.
    TADOTransaction transaction(*m_connection);
    BeginWrite();
    TDBWriter writer(rows->TableName, rows->KeyField, fields);
    // The writer must use the connection the transaction was begun on, or its statements would run
    // outside it.
    writer.Command->SetConnection(m_connection);
    writer.SaveChanges(*ds, 0);
    AfterSave();
    // Committed only after AfterSave, so an exception thrown there also keeps the rows from being
    // stored.
    transaction.commit();
}

} // namespace orvia
