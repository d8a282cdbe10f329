/*
 * Adds three ways of settling a contract's payment plan row: paying it directly, applying for
 * payment, and linking payments that already exist. Each works on the current row of datasetResult
 * and first requires that the row is audited, has an amount left, and that its contract is not
 * being paid the other way. Pay and PayApply share PayOrApplyRefusal for this, while Relate makes
 * the same tests with its own messages. Relate also writes to the database itself, in one
 * transaction, and then reloads the tab and notifies OnSaved.
 */
#include "modules/contracts/lines/TTBF001DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/pickers/TTCB002_SelDialog.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/contracts/lines/ContractPayments.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <utility>
#include <vector>

namespace orvia::modules::contracts {

namespace {
QString field(const char* name) { return QString::fromLatin1(name); }
} // namespace

TTBF001DetailForm::TTBF001DetailForm(QWidget* parent)
    : TContractPlanTab({"TBF001DetailForm", QStringLiteral("付款"), QStringLiteral("VBF001"), "PaySum", "UnPaySum", {"201", "203", "204", "263"}}, parent)
{
    ActPayApply = AddPlanAction("ActPayApply", QStringLiteral("付款申请"), [this] { PayApply(); });
    ActPay = AddPlanAction("ActPay", QStringLiteral("付款"), [this] { Pay(); });
    ActRelate = AddPlanAction("ActRelate", QStringLiteral("关联"), [this] { Relate(); });
    ActViewTCB020 = AddPlanAction("ActViewTCB020", QStringLiteral("查看付款申请"), [this] {
        if (!BillNo().isEmpty()) ShowRelatedBills(BillKind(), BillNo(), QString(), QStringLiteral("TBC046_TO_TCB020"), QString());
    });
}

TTBF001DetailForm::~TTBF001DetailForm() = default;

void TTBF001DetailForm::BeforeApplyTabPope()
{
    TContractPlanTab::BeforeApplyTabPope();
    RegisterTabAction(PageCode(), field("107"), ActRelate);
}

void TTBF001DetailForm::RefreshActions()
{
    TContractPlanTab::RefreshActions();
    if (!ActPay) return;
    // Paying, applying and relating need an active contract and a row. Whether that row is audited
    // and still open is left to the click, where the user can be told the reason.
    const bool rows = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty() && !datasetResult.IsEmpty();
    for (TAction* a : {ActPay, ActPayApply, ActRelate}) a->setEnabled(rows);
    // Applications are made only where the payment applications are installed.
    ActPayApply->setVisible(FindBillClassEntry(u"TCB020") != nullptr);
    // Follows the action above, so both disappear together where TCB020 is not registered.
    ActViewTCB020->setVisible(ActPayApply->isVisible());
    // Looking needs neither an active contract nor a plan row, so applications can still be viewed
    // after the contract is closed.
    ActViewTCB020->setEnabled(datasetResult.Active() && !BillNo().isEmpty());
}

// Operation 1 is an application and 2 a direct payment; an empty text means it may go ahead. The
// tests on the row come before the one that queries the database for the whole contract.
QString TTBF001DetailForm::PayOrApplyRefusal(int operation) const
{
    const QString how = operation == 1 ? QStringLiteral("申请") : QStringLiteral("直接"), other = operation == 1 ? QStringLiteral("直接") : QStringLiteral("申请");
    if (!currentAudited()) return QStringLiteral("未审定的付款计划不能%1付款！").arg(how);
    if (!(currentOpen() > Currency())) return QStringLiteral("当前付款计划已全部付款，不能重复付款！");
    // The message names the other way first: for operation 2 it says the contract has already been
    // applied for and cannot be paid directly.
    if (!checks::ContractHasNoPendingPayApply(DataModule()->DBConn, currentValue("ContractNo"), operation))
        return QStringLiteral("当前付款计划对应合同已%1付款，不能%2付款！").arg(other, how);
    return {};
}

void TTBF001DetailForm::Pay()
{
    if (const QString refusal = PayOrApplyRefusal(2); !refusal.isEmpty()) return say(refusal);
    // The payment is the contract's, of what the row has not paid yet, and tied to the row.
    m_payment = CreatePaymentFromPlan(PaymentSourceOf(datasetResult, currentOpen(), datasetResult.FieldByName(field("RowMark")).AsInteger()), this,
                                      runMediumDialog);
}

void TTBF001DetailForm::PayApply()
{
    if (const QString refusal = PayOrApplyRefusal(1); !refusal.isEmpty()) return say(refusal);
    // The row's contract and what is left of the row; no RowMark, since an application's mark names a stage.
    auto source = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT ComNo, ExteriorUnitNo, OperationDeptNo, OperationEmpNo, BlKindNo, BlNo, ContractNo, UnPaySum, "
                                                 "GathPayFundDt FROM VBF001 WHERE ID = :ID"),
                                  {{QStringLiteral("ID"), datasetResult.FieldByName(field("ID")).Value()}});
    // The source was just read from the view by ID, so the amount applied for does not depend on
    // how old the list on screen is.
    AppendPaymentApplyFromContract(m_apply, *source, field("UnPaySum"), field("GathPayFundDt"), this);
}

void TTBF001DetailForm::Relate()
{
    if (!currentAudited()) return say(QStringLiteral("未审定的付款计划不能关联付款单！"));
    const Currency open = currentOpen();
    if (!(open > Currency())) return say(QStringLiteral("当前付款计划已全部付款！"));
    const QString contractNo = currentValue("ContractNo");
    // Linking an existing payment counts as a direct payment, hence operation 2.
    if (!checks::ContractHasNoPendingPayApply(DataModule()->DBConn, contractNo, 2))
        return say(QStringLiteral("当前付款计划对应合同已申请付款，不能直接关联付款单！"));
    // Payments tied to no contract yet.
    TSqlCondition free;
    // COALESCE makes a missing contract number and an empty one count the same.
    free.sql(QStringLiteral(" PayBN IN (SELECT PayBN FROM TCB002 WHERE COALESCE(ContractNo, '') = '') "));
    const QString chosen = cash::SelectPaymentBills(*DataModule(), this, free, currentValue("ComNo"), currentValue("ExteriorUnitNo"), open, runPaymentPicker);
    if (chosen.isEmpty()) return;
    QStringList numbers;
    // The picker returns one comma-separated text whose numbers may be quoted: 'A1','A2' becomes
    // A1 and A2. The loop takes each part by value because remove() changes it.
    for (QString no : chosen.split(u',', Qt::SkipEmptyParts)) numbers << no.remove(u'\'').trimmed();
    const Variant mark = datasetResult.FieldByName(field("RowMark")).Value();
    TADOConnection& conn = DataModule()->DBConn;
    // The link rows are the contract's; each payment takes the contract's number under its own kind's right.
    std::vector<std::pair<QString, QString>> payments; // kind, number
    for (const QString& no : numbers) {
        // Asked again after the picker has closed: a payment that was given a contract in the
        // meantime yields no row and drops out. The kind found here is needed for both the link
        // row and the right to change the payment.
        auto kind = bills::openRows(conn, QStringLiteral("SELECT BlKindNo FROM TCB002 WHERE PayBN = :No AND COALESCE(ContractNo, '') = ''"),
                                    {{QStringLiteral("No"), Variant(no)}});
        if (!kind->IsEmpty()) payments.emplace_back(kind->Fields(0).AsString().trimmed(), no);
    }
    if (payments.empty()) return;
    // Begins after the picker and the lookups, so no transaction stays open while the user
    // chooses. The link rows and the payments' contract numbers are committed together.
    TADOTransaction transaction(conn);
    // The link rows are all inserted under this operation on the contract, before the second loop
    // opens one for each payment. Merging the loops would put later inserts under a payment's
    // operation.
    OpenOperation(conn, TOperation::OfBill(BillKind(), 203, {BillNo()}));
    for (const auto& [kind, no] : payments)
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind, RowTableName) VALUES (:No, :Contract, :Row, :Kind, 'TBF001')"),
                       {{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("Row"), mark},
                        {QStringLiteral("Kind"), Variant(kind)}});
    for (const auto& [kind, no] : payments) {
        OpenOperation(conn, TOperation::OfBill(kind, 203, {no}, QStringLiteral("PayBN")));
        // The condition on the empty contract number is repeated so that a number already set is
        // not overwritten.
        bills::execute(conn, QStringLiteral("UPDATE TCB002 SET ContractNo = :Contract WHERE PayBN = :No AND COALESCE(ContractNo, '') = ''"),
                       {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("No"), Variant(no)}});
    }
    transaction.commit();
    // Both steps come after the commit, so the reloaded rows and whoever listens to OnSaved see
    // the stored links.
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
