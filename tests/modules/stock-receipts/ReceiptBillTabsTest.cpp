// The payment bills and purchase invoices below a goods receipt: "付款" pays
// what the receipt still owes in the payables pool with one payment bill of
// its supplier and takes an unconfirmed payment back, only for a receipt in
// effect; the server writes a payment only inside the receipt's pay
// operation; a tab's action the operator may not run now is refused by the
// title button; the rights dialog offers the pages shown.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/invoices/TTBA004DetailForm.h"
#include "modules/purchasing/payments/TTCB002DetailForm.h"
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/ui/Action.h"

#include <QPushButton>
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
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, "
                              "BlProcStateNo, BlActStateNo, Memo) VALUES ('TBC001', 'JH1', '2026-12-01', 'C9', 'D9', 'E9', 'S1', 'WLDW', "
                              "'REA', 'Active', '十二月到货')"));
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum) "
                              "VALUES ('TBC001', 'JH1', 'C9', 'WLDW', 'S1', -1, 1130, 1130)"));
    }
    std::unique_ptr<TTBC001Form> listed(const char* state = "REA")
    {
        auto form = make<TTBC001Form>(1000, 700);
        form->BillTabs().ShowListed(QString::fromLatin1(state), QStringLiteral("Active"));
        form->BillTabs().Payments()->ShowBillDetail(QStringLiteral("JH1"));
        return form;
    }
    QString payments() { return text(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(SquareManNo), '') FROM TCB002 WHERE OriginBlNo = 'JH1'")); }
};

TEST_P(ReceiptBillTabsTest, PayingPaysWhatTheReceiptOwesAndTakesAnUnconfirmedPaymentBack)
{
    auto form = listed();
    TReceiptBillTabs& tabs = form->BillTabs();
    ASSERT_TRUE(tabs.Payments() && tabs.Invoices());
    EXPECT_EQ(tabs.PayButton()->text() + tabs.InvoiceButton()->text(), QStringLiteral("付款新增发票"));

    tabs.PayButton()->click();
    EXPECT_EQ(payments(), QStringLiteral("1/S1"));
    EXPECT_EQ(text(QStringLiteral("SELECT OriginBlKindNo || ':' || ComNo || DeptNo || EmpNo || ':' || BlProcStateNo || ':' || Memo FROM TCB002")),
              QStringLiteral("TBC001:C9D9E9:STA:十二月到货"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE SquareSum = 1130 AND PayBN LIKE 'FKD%'")), 1);
    EXPECT_EQ(tabs.Payments()->datasetResult.RecordCount(), 1) << "the tab lists it";

    // Paid: "付款" offers to take it back; No keeps it, Yes takes it back.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    tabs.Pay();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前单据已付款，是否取消付款？"));
    EXPECT_EQ(payments(), QStringLiteral("1/S1"));
    boxes.answers = {IDYES};
    tabs.Pay();
    EXPECT_EQ(payments(), QStringLiteral("0/"));

    // A confirmed payment is not taken back.
    tabs.Pay();
    direct(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END'"));
    boxes.requests.clear();
    boxes.answers = {IDYES};
    tabs.Pay();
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

TEST_P(ReceiptBillTabsTest, AnOperatorWithoutThePayOperationWritesNoPaymentAndTheRightsDialogOffersThePagesShown)
{
    auto form = listed();
    form->show();
    form->BillTabs().Pay();
    form->RefreshDetailPages();
    EXPECT_EQ(form->BillTabs().ShownPages(), QStringLiteral("FKD")) << "the invoice tab has no rows";

    direct(QStringLiteral("DELETE FROM TCB002"));
    form->BillTabs().Payments()->ShowBillDetail(QStringLiteral("JH1"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    try {
        form->BillTabs().Payments()->Pay();
        ADD_FAILURE() << "paid without the right";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("付款权限"))) << e.what();
    }
    EXPECT_EQ(payments(), QStringLiteral("0/"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ReceiptBillTabsTest);
