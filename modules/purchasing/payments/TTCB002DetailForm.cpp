/*
 * Pays or un-pays the bill that owns the tab by writing rows of TCB002. Pay() is the way in: it
 * checks that there is a bill in effect, then the loaded rows of datasetResult decide between
 * payOpenAmount(), which inserts one row, and cancelPayment(), which deletes the rows not yet in
 * state 'END'. The pair OriginBlKindNo and OriginBlNo ties a payment to its bill in both. Each
 * write runs in a TOperationScope that must be committed last, and Pay() then reloads the tab so
 * that the next click decides on current rows.
 */
#include "modules/purchasing/payments/TTCB002DetailForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::purchasing {

namespace {

const QString PaymentTable = QStringLiteral("TCB002");

} // namespace

TTCB002DetailForm::TTCB002DetailForm(QWidget* parent) : TFundBillTab(QChar(u'付'), parent)
{
    setObjectName(QStringLiteral("TCB002DetailForm"));
    setCaption(QStringLiteral("付款单"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TCB002"));
    ActPay = TabActions()->addAction(QStringLiteral("ActPay"), QStringLiteral("付款"));
    ActPay->OnExecute = [this](TAction*) { Pay(); };
    // Payments are made and taken back by "付款" alone, not edited in the tab.
    OfferOnly({ActPay});
}

TTCB002DetailForm::~TTCB002DetailForm() = default;

std::unique_ptr<TDetailRule> TTCB002DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    // The VCB002 list that lands in datasetResult is what Pay() tests for an existing payment;
    // without it each click would go to payOpenAmount().
    rule->AddRowsAndList(datasetDetail, PaymentTable, datasetResult, QStringLiteral("VCB002"), QStringLiteral("OriginBlNo"), QStringLiteral("OriginBlKindNo"));
    return rule;
}

// PayHandle also names the operation in both scopes below, so the button's right and the operation
// written under it have to change together.
void TTCB002DetailForm::BeforeApplyTabPope() { RegisterTabAction(PageCode(), QString::number(PayHandle), ActPay); }

void TTCB002DetailForm::Pay()
{
    // payOpenAmount() and cancelPayment() use the data module unchecked and rely on this test.
    if (!DataModule() || BillNo().isEmpty()) return;
    if (!OwnerInEffect()) {
        RefuseNotInEffect();
        return;
    }
    if (datasetResult.Active() && !datasetResult.IsEmpty()) cancelPayment();
    else payOpenAmount();
    // This also runs when the branch wrote nothing, for instance after a declined question, so
    // OnSaved does not prove that a payment changed.
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

void TTCB002DetailForm::payOpenAmount()
{
    TADOConnection& conn = DataModule()->DBConn;
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}};
    // What the receipt still owes, as its entry in the payables pool says.
    auto open = bills::openRows(conn, QStringLiteral("SELECT COALESCE(SUM(NoVerifySum), 0) FROM TCC010 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    // An aggregate without GROUP BY answers exactly one row, so no empty check is needed; a bill
    // without a pool entry reads as 0.
    const Currency owed = open->Fields(0).AsCurrency();
    if (owed == Currency()) {
        MessageBox(this, QStringLiteral("当前单据没有未付金额！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A table name cannot be a bound parameter, so it is put into the text: the first six
    // characters of the owner's kind.
    auto receipt = bills::openRows(
        conn, QStringLiteral("SELECT ComNo, SquareManTypeNo, CAUnitNo, DeptNo, EmpNo, Memo FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(OwnerKind().left(6)),
        bill);
    if (receipt->IsEmpty()) return;
    TBillNumber numbers(&conn, PaymentTable, 2);
    Variant drawn;
    numbers.GetSaveBillNo(1, drawn);
    // Padded to eight digits: a drawn 123 gives FKD00000123. A longer number is not cut.
    const QString payBn = QStringLiteral("FKD%1").arg(drawn.toString().trimmed(), 8, QLatin1Char('0'));
    // The index follows the SELECT list above, so 2 is CAUnitNo, which becomes SquareManNo. A null
    // stays null instead of turning into an empty text.
    const auto value = [&](int i) { return receipt->Fields(i).IsNull() ? Variant::null() : Variant(receipt->Fields(i).AsString().trimmed()); };
    TOperationScope scope(conn, TOperation::OfBill(OwnerKind(), PayHandle, {BillNo()}));
    // The row starts in state 'STA', which cancelPayment() may still delete.
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, OriginBlKindNo, OriginBlNo, ComNo, SquareManTypeNo, SquareManNo, DeptNo, "
                                  "EmpNo, RecDt, SquareSum, BlProcStateNo, Memo) VALUES (:PayBN, 'TCB002', :Kind, :No, :Com, :PartyType, :Party, "
                                  ":Dept, :Emp, :Day, :Sum, 'STA', :Memo)"),
                   {{QStringLiteral("PayBN"), Variant(payBn)}, {QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())},
                    {QStringLiteral("Com"), value(0)}, {QStringLiteral("PartyType"), value(1)}, {QStringLiteral("Party"), value(2)},
                    {QStringLiteral("Dept"), value(3)}, {QStringLiteral("Emp"), value(4)},
                    {QStringLiteral("Day"), Variant(GetServerDateTime(&conn))}, {QStringLiteral("Sum"), Variant(owed)}, {QStringLiteral("Memo"), value(5)}});
    scope.commit();
}

void TTCB002DetailForm::cancelPayment()
{
    if (!AskTakeBack()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}};
    auto confirmed = bills::openRows(
        conn, QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No AND BlProcStateNo = 'END'"), bill);
    // One confirmed payment refuses the whole step, even if other rows of the bill are
    // unconfirmed.
    if (confirmed->Fields(0).AsInteger() > 0) {
        RefuseConfirmed();
        return;
    }
    // A payment confirmed meanwhile stays all the same.
    TOperationScope scope(conn, TOperation::OfBill(OwnerKind(), PayHandle, {BillNo()}));
    // In SQL a null state compared with 'END' is neither true nor false, so without COALESCE such
    // a row would never be deleted.
    bills::execute(conn, QStringLiteral("DELETE FROM TCB002 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No AND COALESCE(BlProcStateNo, '') <> 'END'"), bill);
    scope.commit();
}

} // namespace orvia::modules::purchasing
