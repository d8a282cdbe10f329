/*
 * Ties the saving and deleting of issue and return bills to a field check on the client and to the
 * server procedure CheckAssetBill. BeforeSave tests the required fields; the hooks around the
 * posts then pass the bill's kind, number, date and a mode to the procedure. The place of that
 * call against the inherited step differs by hook, so the order of the two lines in each one
 * matters.
 */
#include "modules/assets/equipment/TTCD007Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

TTCD007Rule::TTCD007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(descriptor.BillKind);
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

void TTCD007Rule::BeforeSave()
{
    // A delete needs no complete fields, so a bill with a blank department can still be removed.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // An empty master has no row to edit and is left in its state.
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, QString(), GetDatasetInfo(DatasetKind::Detail)->DataSet, Connection());
        check.RequiredMasterFields = QStringLiteral("ComNo,DeptNo,OperationEmpNo,OperationDt");
        check.RequiredDetailFields = QStringLiteral("EquipmentSysNo");
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
    }
    TDescribedRule::BeforeSave();
}

// Modes: 0 after an append, 1 after a modify, 2 before a delete, 3 before a modify.
void TTCD007Rule::queueCheck(int mode)
{
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    bills::callProcedure(*Connection(), QStringLiteral("CheckAssetBill;1"),
                         {{QStringLiteral("@Kind"), BlKindNo()},
                          {QStringLiteral("@BlNo"), master.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()},
                          {QStringLiteral("@Mode"), mode},
                          {QStringLiteral("@Date"), master.FieldByName(QStringLiteral("OperationDt")).Value()}});
}

void TTCD007Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueCheck(3);
}

void TTCD007Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
}

void TTCD007Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queueCheck(1);
}

void TTCD007Rule::BeforeDeleteBill()
{
    // Comes before the inherited step, unlike after an append or modify, where the inherited step
    // goes first.
    queueCheck(2);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
