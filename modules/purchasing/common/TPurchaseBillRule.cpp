/*
 * Carries a purchase bill's rows through a save under the kind and operation numbers set in the
 * constructor. A derived rule can add row tables with AddBillRows and the payment terms with
 * AddPaymentTerms; the save hooks then turn the terms' percentages into fractions and back, and
 * DoSave does the turning back when a save throws. CheckBillFields and QueueNotTakenCheck are
 * checks for derived rules to call.
 */
#include "modules/purchasing/common/TPurchaseBillRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TPurchaseBillRule::TPurchaseBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                     TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(kind);
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

void TPurchaseBillRule::AddBillRows(int key, TADODataSet* rows, const QString& table, const QString& fields)
{
    TDatasetInfo info;
    info.DataSet = rows;
    info.Kind = DatasetKind::Detail;
    info.TableName = table;
    info.KeyField = QStringLiteral("ID");
    info.NumberField = QStringLiteral("BlNo");
    info.FieldList = fields;
    info.SelectSQL = QStringLiteral("SELECT * FROM ") + table;
    info.OrderField = QStringLiteral("RowNo");
    AddDataSet(key, info);
}

void TPurchaseBillRule::AddPaymentTerms(int key, TADODataSet* rows)
{
    // The save hooks recognise the payment terms by this pointer; while it is null no data set
    // matches and the rates are left alone.
    m_terms = rows;
    // The cash-discount mark goes with its row, so a bill saved again keeps its discount points.
    AddBillRows(key, rows, QStringLiteral("TCB008"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PayCloseDt,CashPointRate,CashPointMark"));
}

void TPurchaseBillRule::BeforeSaveDetail(TADODataSet& dataSet)
{
    if (&dataSet == m_terms) m_rates.WriteFractions(*m_terms);
}

void TPurchaseBillRule::AfterSaveDetail(TADODataSet& dataSet)
{
    // The rows are in the save's queue: the form keeps the percentages, whatever the save's end.
    if (&dataSet == m_terms) m_rates.RestorePercentages(m_terms);
}

void TPurchaseBillRule::DoSave(int mode)
{
    try {
        TDescribedRule::DoSave(mode);
    } catch (...) {
        // An exception can come between the two hooks and leave fractions in the rows. If
        // AfterSaveDetail has already run, this restore finds nothing remembered and does nothing.
        m_rates.RestorePercentages(m_terms);
        throw;
    }
}

TADODataSet& TPurchaseBillRule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TPurchaseBillRule::Lines() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TPurchaseBillRule::CheckBillFields(const QString& masterFields, const QString& lineFields, bool taxRates,
                                        const QString& sourceTable)
{
    // A master already being edited or inserted keeps its state, and an empty one is not put into
    // edit.
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    // ShiftToBN, the source bill's number, is read only when a source table is named.
    const QString sourceNo = sourceTable.isEmpty() ? QString() : Master().FieldByName(QStringLiteral("ShiftToBN")).AsString();
    TCheckFields check(&Master(), sourceNo, &Lines(), Connection());
    check.SourceTable = sourceTable;
    check.RequiredMasterFields = masterFields;
    check.RequiredDetailFields = lineFields;
    // Emptying the field name leaves the tax rate out of the check, for lines that have none.
    if (!taxRates) check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
}

void TPurchaseBillRule::QueueNotTakenCheck()
{
    // Every mode but Delete goes to the procedure as MODIFY, Append included.
    bills::callProcedure(*Connection(), QStringLiteral("CheckBillNotTaken;1"),
                         {{QStringLiteral("@BlKindNo"), BlKindNo()},
                          {QStringLiteral("@BlNo"), Master().FieldByName(GetBillNoField()).AsString()},
                          {QStringLiteral("@Mode"), SaveMode == SaveModes::Delete ? QStringLiteral("DELETE") : QStringLiteral("MODIFY")}});
}

} // namespace orvia::modules::purchasing
