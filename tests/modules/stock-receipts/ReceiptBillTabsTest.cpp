// The payment bills and purchase invoices below a goods receipt: "付款" makes
// a payment of what the receipt still owes in the payables pool, in the cash
// or bank payment form the user chooses, for its supplier, company,
// department and employee, which settles the receipt's entry once saved; a
// paid receipt offers to take an unconfirmed payment back through the
// payment's form; only a receipt in effect is paid; a tab's action the
// operator may not run now is refused by the title button; the rights dialog
// offers the pages shown.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "modules/purchasing/invoices/TTBA004DetailForm.h"
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/ui/Action.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class ReceiptBillTabsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::cash::registerCashModule();
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, "
                              "BlProcStateNo, BlActStateNo, Memo) VALUES ('TBC001', 'JH1', '2026-12-01', 'C9', 'D9', 'E9', 'S1', 'WLDW', "
                              "'REA', 'Active', '十二月到货')"));
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum) "
                              "VALUES ('TBC001', 'JH1', 'CA1', 'C9', 'WLDW', 'S1', -1, 1130, 1130)"));
    }
    std::unique_ptr<TTBC001Form> listed(const char* state = "REA")
    {
        auto form = make<TTBC001Form>(1000, 700);
        form->BillTabs().ShowListed(QString::fromLatin1(state), QStringLiteral("Active"));
        modules::cash::TTCB002DetailForm* tab = form->BillTabs().Payments();
        // The bank payment form is chosen.
        tab->runKindDialog = [](TvqDialog& d) {
            d.findChild<QRadioButton*>(QStringLiteral("rbBank"))->setChecked(true);
            return mrOk;
        };
        tab->ShowBillDetail(QStringLiteral("JH1"));
        return form;
    }
    // "付款" on the title bar, the new payment saved as the tab filled it.
    QString payAndSave(TReceiptBillTabs& tabs)
    {
        tabs.PayButton()->click();
        modules::cash::TTCB002Form* payment = tabs.Payments()->PaymentForm();
        if (!payment || payment->GetFormState() != FormStates::Append) return QStringLiteral("(no payment)");
        return post(*payment);
    }
    QString payments() { return text(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(SquareManNo), '') FROM TCB002 WHERE OriginBlNo = 'JH1'")); }
    QString settledBy() { return text(QStringLiteral("SELECT COALESCE(PayBN, '') FROM TCC010 WHERE CANo = 'CA1'")); }
};

TEST_P(ReceiptBillTabsTest, PayingPaysWhatTheReceiptOwesAndTakesAnUnconfirmedPaymentBack)
{
    auto form = listed();
    TReceiptBillTabs& tabs = form->BillTabs();
    ASSERT_TRUE(tabs.Payments() && tabs.Invoices());
    EXPECT_EQ(tabs.PayButton()->text() + tabs.InvoiceButton()->text(), QStringLiteral("付款新增发票"));

    ASSERT_EQ(payAndSave(tabs), QString());
    EXPECT_EQ(payments(), QStringLiteral("1/S1"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || ':' || OriginBlKindNo || ':' || ComNo || DeptNo || EmpNo || ':' || BlProcStateNo || ':' || "
                                  "Memo FROM TCB002")),
              QStringLiteral("TCB002_2:TBC001:C9D9E9:REA:十二月到货"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE SquareSum = 1130 AND ExteriorMoneySum = 1130 AND PayBN LIKE 'YFK%'")), 1);
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCB002"));
    EXPECT_EQ(settledBy(), paid) << "the payment settles the receipt's entry";
    EXPECT_EQ(tabs.Payments()->datasetResult.RecordCount(), 1) << "the tab lists it";

    // Paid: "付款" offers to take it back; No keeps it, Yes takes it back through the payment's form.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    tabs.Payments()->Pay();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前单据已付款，是否取消付款？"));
    EXPECT_EQ(payments(), QStringLiteral("1/S1"));
    boxes.answers = {IDYES, IDOK};
    tabs.Payments()->Pay();
    EXPECT_EQ(payments(), QStringLiteral("0/"));
    EXPECT_EQ(settledBy(), QString()) << "the entry is open again";

    // A confirmed payment is not taken back.
    ASSERT_EQ(payAndSave(tabs), QString());
    direct(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END'"));
    tabs.Payments()->ShowBillDetail(QStringLiteral("JH1"));
    boxes.requests.clear();
    boxes.answers = {IDYES};
    tabs.Payments()->Pay();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据已付款确认，不能取消付款!"));
    EXPECT_EQ(payments(), QStringLiteral("1/S1"));
}

TEST_P(ReceiptBillTabsTest, AReceiptNotInEffectIsNotPaidAndAnActionNotOpenIsRefusedByTheTitleButton)
{
    const struct {
        const char* name;
        const char* state;
        bool payOpen, invoiceOpen;
        const char* refusal;
    } cases[] = {
        {"a submitted receipt", "STA", true, true, "当前单据未生效，不能付款！"},
        {"pay not open", "REA", false, true, "您暂时不能执行付款操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = listed(c.state);
        form->BillTabs().Payments()->ActPay->setEnabled(c.payOpen);
        boxes.requests.clear();
        form->BillTabs().PayButton()->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(payments(), QStringLiteral("0/"));
    }
    auto form = listed();
    form->BillTabs().Invoices()->ActApp->setVisible(false);
    boxes.requests.clear();
    form->BillTabs().InvoiceButton()->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您暂时不能执行新增发票操作！"));
}

TEST_P(ReceiptBillTabsTest, AnOperatorWithoutThePaymentRightWritesNoPaymentAndTheRightsDialogOffersThePagesShown)
{
    auto form = listed();
    form->show();
    ASSERT_EQ(payAndSave(form->BillTabs()), QString());
    form->BillTabs().Payments()->ShowBillDetail(QStringLiteral("JH1"));
    form->RefreshDetailPages();
    EXPECT_EQ(form->BillTabs().ShownPages(), QStringLiteral("FKD")) << "the invoice tab has no rows";

    direct(QStringLiteral("DELETE FROM TCB002"));
    direct(QStringLiteral("UPDATE TCC010 SET PayBN = NULL"));
    form->BillTabs().Payments()->ShowBillDetail(QStringLiteral("JH1"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const QString refused = payAndSave(form->BillTabs());
    EXPECT_NE(refused, QString()) << "paid without the bank payments' right";
    EXPECT_EQ(payments(), QStringLiteral("0/"));
    EXPECT_EQ(settledBy(), QString());
}

} // namespace

ORVIA_BOTH_BACKENDS(ReceiptBillTabsTest);
