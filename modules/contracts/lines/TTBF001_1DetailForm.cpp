/*
 * Turns a plan row into a receipt. RefreshActions sets when the button can be pressed. Gather then
 * checks the current row, asks for the receipt kind, and hands the contract's parties and the
 * row's open amount to CreateReceiptFromSource. The form it makes is held in m_receiptForm.
 */
#include "modules/contracts/lines/TTBF001_1DetailForm.h"

#include "modules/cash/receipts/FundBillRoutines.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/contracts/lines/ContractPayments.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

TTBF001_1DetailForm::TTBF001_1DetailForm(QWidget* parent)
    : TContractPlanTab({"TBF001_1DetailForm", QStringLiteral("收款"), QStringLiteral("VBF001_2"), "GathSum", "UnGathSum", {"2438", "2439", "2440", "2441"}},
                       parent)
{
    ActGath = AddPlanAction("ActGath", QStringLiteral("收款"), [this] { Gather(); });
}

TTBF001_1DetailForm::~TTBF001_1DetailForm() = default;

void TTBF001_1DetailForm::BeforeApplyTabPope()
{
    TContractPlanTab::BeforeApplyTabPope();
    RegisterTabAction(PageCode(), QStringLiteral("2376"), ActGath);
}

void TTBF001_1DetailForm::RefreshActions()
{
    TContractPlanTab::RefreshActions();
    // Audit state and open amount are not tested here, because Gather refuses such rows with a
    // message that gives the reason.
    if (ActGath) ActGath->setEnabled(datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty() && !datasetResult.IsEmpty());
}

void TTBF001_1DetailForm::Gather()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return say(QStringLiteral("没有收款计划，不能收款！"));
    if (!currentAudited()) return say(QStringLiteral("未审定的收款计划不能收款！"));
    const Currency open = currentOpen();
    // With 400 of a planned 1000 received, open is 600 and the receipt goes ahead; at 0 or below
    // it is refused.
    if (!(open > Currency())) return say(QStringLiteral("当前收款计划已全部收款，不能重复收款！"));
    const QString kind = cash::ChooseReceiptKind(this, runKindDialog);
    // No kind chosen means the user backed out, so nothing is said.
    if (kind.isEmpty()) return;
    // An operator who may not enter receipts of that kind is told so, rather than shown an empty receipt.
    if (!OperatorMayAppend(DataModule(), kind)) return say(QStringLiteral("您没有新增收款单的权限！"));
    // The receipt is the contract's, of what the row has not received yet, and tied to the row.
    cash::TReceiptSource source;
    source.company = currentValue("ComNo");
    source.party = currentValue("ExteriorUnitNo");
    source.deptNo = currentValue("OperationDeptNo");
    source.empNo = currentValue("OperationEmpNo");
    source.contractNo = currentValue("ContractNo");
    source.sourceKind = BillKind();
    source.sourceNo = BillNo();
    source.sum = open;
    // RowMark ties the receipt to this row, where sourceNo names just the contract.
    source.planRow = datasetResult.FieldByName(QStringLiteral("RowMark")).AsInteger();
    cash::CreateReceiptFromSource(m_receiptForm, kind, source, this);
}

} // namespace orvia::modules::contracts
