/*
 * Holds a change bill to its client-side conditions, then has the server's CheckAssetBill examine
 * it around each write. BeforeSave tests the required fields and the change day, while the posting
 * and deleting hooks differ in the mode they hand to queueCheck. An edit is examined twice, with
 * mode 3 before the base step and mode 1 after it.
 */
#include "modules/assets/changes/TAssetChangeRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

TAssetChangeRule::TAssetChangeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(descriptor.BillKind);
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

void TAssetChangeRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // BlKindNo is written next, so a master still in browse state is first put into edit; an
        // empty one has no record to edit.
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(BlKindNo()));
        TCheckFields check(&master, QString(), GetDatasetInfo(DatasetKind::Detail)->DataSet, Connection());
        check.RequiredMasterFields = QStringLiteral("ComNo,RecManNo,RecDt,ChangeDt");
        check.RequiredDetailFields = QStringLiteral("BankrollSysNo");
        check.QuantityField.clear();
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        // The full server time is compared: at 09:00 on the 10th, a change day of the 10th at
        // midnight passes and the 11th is refused.
        if (master.FieldByName(QStringLiteral("ChangeDt")).AsDateTime() > GetServerDateTime(Connection()))
            throw EDatabaseError(QStringLiteral("变动日期不能大于当前日期！"));
    }
    TDescribedRule::BeforeSave();
}

void TAssetChangeRule::queueCheck(int mode)
{
    // The procedure finds the bill by kind and number, so the master must still be on the bill's
    // record.
    bills::callProcedure(*Connection(), QStringLiteral("CheckAssetBill;1"),
                         {{QStringLiteral("@Kind"), BlKindNo()},
                          {QStringLiteral("@BlNo"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("BlNo")).AsString()},
                          {QStringLiteral("@Mode"), mode}});
}

void TAssetChangeRule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueCheck(3);
}

void TAssetChangeRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
}

void TAssetChangeRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queueCheck(1);
}

void TAssetChangeRule::BeforeDeleteBill()
{
    queueCheck(2);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
