/*
 * Checks an internal settlement bill as it is saved and runs both sides' confirmation steps
 * through the same save entry. DoSave records the mode before the base runs, since BeforeSave
 * chooses its checks by it. The fund check is queued after an append or edit but ahead of a
 * delete, and only the four confirmation modes go on to the stored procedure.
 */
#include "modules/cash/internal/TTCB017Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

// Mode 8 gives 212, while 22 falls to the default, 211. An unrelated mode would get 211 too, so
// DoSave must filter the modes before calling this.
int handleOf(int mode)
{
    switch (mode) {
    case InternalSettlementModes::ConfirmPay: return 212;
    case InternalSettlementModes::CancelPay: return 213;
    case InternalSettlementModes::ConfirmReceipt: return 210;
    default: return 211;
    }
}

} // namespace

QString TTCB017Rule::number() const
{
    return GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
}

void TTCB017Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // Other modes leave here, so a confirmation neither requires the fields nor resets the bill's
    // states.
    if (SaveMode != SaveModes::Append && SaveMode != SaveModes::Modify) return;
    TDataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Values can only be set in an edit state; a row already being inserted or edited stays as it
    // is.
    if (m.State() == dsBrowse) m.Edit();
    checks::CheckRequiredFields(m, QStringLiteral("PayComNo,GathComNo,GathPayTypeNo,Sum"));
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
        m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    }
}

void TTCB017Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Append);
}

void TTCB017Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Modify);
}

void TTCB017Rule::BeforeDeleteBill()
{
    // Queued before the base goes on with the delete, while the number can still be read from the
    // master row.
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Delete);
    TDescribedRule::BeforeDeleteBill();
}

void TTCB017Rule::DoSave(int mode)
{
    SaveMode = uint8_t(mode);
    TDescribedRule::DoSave(mode);
    if (mode != InternalSettlementModes::ConfirmPay && mode != InternalSettlementModes::CancelPay && mode != InternalSettlementModes::ConfirmReceipt &&
        mode != InternalSettlementModes::CancelReceipt)
        return;
    OpenOperation(*Connection(), TOperation::OfBill(BlKindNo(), handleOf(mode), {number()}, GetBillNoField()));
    bills::callProcedure(*Connection(), QStringLiteral("ConfirmInternalSettlement;1"),
                         {{QStringLiteral("@BlNo"), Variant(number())}, {QStringLiteral("@Mode"), Variant(mode)},
                          {QStringLiteral("@LoginInstanceId"), Variant(QString())}});
}

} // namespace orvia::modules::cash
