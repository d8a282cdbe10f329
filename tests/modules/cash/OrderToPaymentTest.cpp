// A sale from its order to its payment as a user goes through the forms, on
// the demo account set and through the data server: the order entered with
// "新增" and put in force, a delivery pulled from it, the delivery invoiced in
// the verification window, and its receipt made on its receipts tab.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "tests/modules/sales/SalesFixture.h"

#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/sales-deliveries/SalesDeliveriesModule.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"
#include "modules/sales/invoices/TTBB006Frm.h"
#include "modules/sales/invoices/TTBB006_2NewDialog.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/Action.h"

#include <QRadioButton>
#include <QTest>

using namespace orvia;
using namespace orvia::testing;

namespace {

class OrderToPaymentTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales_deliveries::registerSalesDeliveriesModule();
        modules::cash::registerCashModule();
        // The client reaches the account set through the data server on loopback, as the program runs.
        dm->DBConn.Close();
        dm->DBConn.ForceLocal = false;
        dm->DBConn.Open();
        ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    }
    QString lineOf(const QString& table, const QString& no, const char* columns)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = '%3'").arg(QLatin1String(columns), table, no));
    }
};

TEST_P(OrderToPaymentTest, AnOrderIsDeliveredInvoicedAndPaidThroughTheForms)
{
    ASSERT_FALSE(dm->DBConn.ForceLocal);

    // The order: 新增, the head chosen, a product chosen on a new line with its price and amount, saved.
    auto order = make<modules::sales::TTBB001FormEx>();
    order->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    ASSERT_TRUE(newOrder(*order));
    type(*order, "OperationDt", Variant(BusinessClock::today()));
    TDataSet& lines = order->datasetDetail;
    TAction* append = order->Action(QStringLiteral("actAppendDetail"));
    order->AppendDetailUpdate(append);
    ASSERT_TRUE(append->Execute());
    lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.State() == dsBrowse; }, 5000));
    type(lines, "MainNum", Variant(5));
    type(lines, "Price", Variant(Currency::fromInt(113)));
    type(lines, "TxSum", Variant(Currency::fromInt(565)));
    lines.Post();
    ASSERT_EQ(post(*order), QString());
    // The demo's orders have no check step: the saved order is in force.
    const QString orderNo = order->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_FALSE(orderNo.isEmpty());
    EXPECT_EQ(lineOf(QStringLiteral("TBB001"), orderNo, "BlProcStateNo"), QStringLiteral("REA"));

    // The delivery: 销售订单转入, the order found by its number and its lines taken, the depot chosen, saved.
    auto delivery = make<modules::sales_deliveries::TTBC003Form>(1000, 700);
    delivery->runPickDialog = PurchasingTest::asUser<modules::sales_deliveries::TTBC003ImportDlg>(
        [&](modules::sales_deliveries::TTBC003ImportDlg& dlg) {
            dlg.Conditions.number->setText(orderNo);
            PurchasingTest::confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
    ASSERT_TRUE(delivery->AppendFromOrder());
    type(*delivery, "DepotNo", QStringLiteral("1"));
    ASSERT_EQ(post(*delivery), QString());
    const QString deliveryNo = delivery->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    EXPECT_EQ(lineOf(QStringLiteral("TBC003"), deliveryNo, "BlProcStateNo"), QStringLiteral("REA")) << "the kind has no check step";
    EXPECT_EQ(lineOf(QStringLiteral("TBB002"), orderNo, "CAST(AddupTurnNum AS INT)"), QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB001 WHERE BlNo = '%1' AND StockStateNo = 0").arg(orderNo)), 1)
        << "the order is delivered whole";
    const Currency owed = Currency::fromInt(565);
    EXPECT_EQ(Currency::fromDouble(scalar(QStringLiteral("SELECT NoVerifySum FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'")
                                              .arg(deliveryNo))
                                       .toDouble()),
              owed)
        << "the delivery owes its amount";
    const auto invoiceState = [&] {
        return text(QStringLiteral("SELECT CAST(ReceiveTicktStateNo AS VARCHAR(2)) || '/' || ReceiveTicktStateName FROM VBC003 "
                                   "WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(deliveryNo));
    };
    EXPECT_EQ(invoiceState(), QStringLiteral("2/未开票"));

    // The invoice: in the verification window the customer's delivery ticked, an unused invoice of the
    // company's book chosen for what it comes to, and saved.
    auto verification = make<modules::sales::TTBB006Frm>(1100, 700);
    verification->QComNo()->SetValue(QStringLiteral("01"));
    verification->RunQuery();
    ASSERT_TRUE(verification->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("0001"))));
    verification->LoadVerifications();
    verification->TickSale(QStringLiteral("TBC003"), deliveryNo, true);
    ASSERT_EQ(verification->TickedSalesTotal(), owed);
    int invoiceNo = 0;
    verification->runChoice = [&](modules::sales::TTBB006_2NewDialog& w) {
        w.DataSetUnSel.First();
        if (w.DataSetUnSel.Eof()) return int(mrCancel);
        invoiceNo = w.DataSetUnSel.FieldByName(QStringLiteral("InvNo")).AsInteger();
        w.SelectOne();
        return w.CheckChoice() ? int(mrOk) : int(mrCancel);
    };
    verification->actAppend->Execute();
    ASSERT_NE(invoiceNo, 0) << "the company has an unused invoice";
    EXPECT_EQ(invoiceState(), QStringLiteral("0/已开票"));
    auto deliveries = make<modules::sales_deliveries::TTBC003Form>(1000, 700);
    deliveries->Query(QStringLiteral("BlNo = '%1'").arg(deliveryNo));
    ASSERT_TRUE(deliveries->datasetResult.Locate(QStringLiteral("BlNo"), Variant(deliveryNo)));
    EXPECT_EQ(deliveries->datasetResult.FieldByName(QStringLiteral("ReceiveTicktStateName")).AsString(), QStringLiteral("已开票"))
        << "the delivery list shows it invoiced";

    // The payment: "收款" on the delivery's receipts tab, a cash receipt of what is open, saved.
    auto* tab = deliveries->findChild<modules::cash::TTCB001DetailForm*>();
    ASSERT_NE(tab, nullptr);
    tab->runKindDialog = [](TvqDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
        return mrOk;
    };
    tab->ShowBillDetail(deliveryNo);
    tab->ActGath->Execute();
    modules::cash::TTCB001_CashForm* receipt = tab->ReceiptForm();
    ASSERT_NE(receipt, nullptr);
    ASSERT_EQ(receipt->GetFormState(), FormStates::Append);
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), owed) << "what is open";
    type(*receipt, "MoneyGathPayTypeNo", QStringLiteral("01")); // 销售收款
    ASSERT_EQ(post(*receipt), QString());
    const QString receiptNo = text(QStringLiteral("SELECT GathBN FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(deliveryNo));
    ASSERT_FALSE(receiptNo.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(PayBN, '') FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(deliveryNo)),
              receiptNo)
        << "the receipt takes the delivery's entry: the receivable is settled";
    EXPECT_EQ(tab->datasetResult.RecordCount(), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(OrderToPaymentTest);
