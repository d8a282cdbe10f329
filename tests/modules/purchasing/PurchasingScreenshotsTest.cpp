// Pictures of the purchasing forms: an order in edit with its lines and its
// rebate, payment and state pages, the plan list with a plan's lines and the
// second step of its price confirmation, the requisitions and the rebate
// transfer-out bills.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/plans/TTBA013_KForm.h"
#include "modules/purchasing/handover/TTBA018Form.h"
#include "modules/purchasing/rebates/TTBA009Form.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/purchasing/orders/TPaymentTermsPages.h"
#include "platform/ui/grid/GridSelect.h"

#include <QTabWidget>
#include <QTest>
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Renders the purchasing forms into pictures, each checked by saveScreenshot returning something
// that is not empty. One test walks through all forms over a single account set: rows are stored
// directly, a form is made and queried, brought into the state worth showing, then pictured. The
// steps depend on each other, since a bill must be listed before it can be edited or ticked, and
// the invoices must be stored before the hand-over picker filters them. The order and the price
// dialog are cancelled, while the hand-over is really posted because its list picture needs a
// saved bill.
class PurchasingScreenshotsTest : public PurchasingTest {};

TEST_P(PurchasingScreenshotsTest, Screenshots)
{
    storedPlans();
    // The price is given in cents: storedOrder divides 1250 by 100 and writes 12.50 as price and
    // as line sum, the quantity being 1.
    storedOrder(QStringLiteral("DD1"), QStringLiteral("STA"), "9001", 1250);
    // Rebates, payment terms and order states in use; S1 pays 30 % after 30 days and the rest after 60.
    dm->EnabledObjects += QStringLiteral(",'1513','1517','3006'");
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
    direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                          "VALUES ('R1', 'JH', '进货返款', '/R1/', '/进货返款/', 1, 0, 1)"));
    // FK1 belongs to supplier S1, the supplier storedOrder gives DD1, so it fits the order edited
    // below. The rates of its two rows are fractions that add up to the whole, 0.3 + 0.7 = 1.
    direct(QStringLiteral("INSERT INTO TCB009 (PayTypeNo, CaUnitNo, DefaultTypeMark) VALUES ('FK1', 'S1', 1)"));
    direct(QStringLiteral("INSERT INTO TCB010 (PayTypeNo, RowNo, RowMark, PayDayNum, CashPointRate) VALUES "
                          "('FK1', 1, 1, 30, 0.3), ('FK1', 2, 2, 60, 0.7)"));
    auto order = make<TTBA001Form>(1100, 700);
    // editBill looks DD1 up in the listed result, so the list has to be filled first.
    order->Query(QStringLiteral("1=1"));
    editBill(*order, QStringLiteral("DD1"));
    // The product goes in first and brings its defaults; quantity 2 and price 30 are set after it
    // and so are not overwritten by them.
    line(*order, "9002", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(30))}});
    order->TBA021DataSet.Append();
    order->TBA021DataSet.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QStringLiteral("B1"));
    order->TBA021DataSet.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(50)));
    order->TBA021DataSet.Post();
    order->PaymentPages().PayType()->SetValue(QStringLiteral("FK1"));
    // The change signal is raised by hand once FK1 is in the control, so that whatever listens to
    // it reads the new payment type before the pictures are taken.
    Q_EMIT order->PaymentPages().PayType()->VQOnChange();
    EXPECT_FALSE(saveScreenshot(order.get(), QStringLiteral("purchase-order-list")).isEmpty());
    if (QWidget* entry = order->InputDialog()) {
        entry->resize(1000, 640);
        entry->show();
        EXPECT_FALSE(saveScreenshot(entry, QStringLiteral("purchase-order-edit")).isEmpty());
        // Each page of the order below its lines.
        for (const auto& [page, name] : {std::pair{"TabSheetRtn", "purchase-order-rebates"}, {"TabSheetPay", "purchase-order-payment"},
                                         {"TabSheetOrderState", "purchase-order-states"}}) {
            QWidget* shown = order->PgCtlDetail()->findChild<QWidget*>(QString::fromLatin1(page));
            ASSERT_TRUE(shown) << page;
            // A page can be found as a child widget even while its tab is hidden, so the
            // visibility of the tab is checked apart from its existence.
            EXPECT_TRUE(order->PgCtlDetail()->isTabVisible(order->PgCtlDetail()->indexOf(shown))) << page;
            order->PgCtlDetail()->setCurrentWidget(shown);
            EXPECT_FALSE(saveScreenshot(entry, QString::fromLatin1(name)).isEmpty());
        }
    }
    // The added line, the rebate and the payment type were never posted with the order; they
    // served the pictures only.
    order->Cancel(false);
    auto plan = make<TTBA013Form>(1100, 700);
    plan->Query(QStringLiteral("1=1"));
    // The plan's lines follow the current row of the list, so the picture needs JH1 to be that
    // row.
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH1"))));
    EXPECT_FALSE(saveScreenshot(plan.get(), QStringLiteral("purchase-plan")).isEmpty());
    // "确认价格" of both plans at its second step: one row for the ticked product, the supplier still to choose.
    for (const char* no : {"JH1", "JH2"}) plan->Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    // Starts at 0, so the check for 2 after ConfirmPrices also fails if the hook below never ran.
    int step = 0;
    plan->runPriceDialog = [&](TTBA013_KForm& dialog) {
        dialog.resize(900, 560);
        dialog.show();
        dialog.Tick(QStringLiteral("9001"), true);
        dialog.Sure();
        step = dialog.Step();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("purchase-plan-price-confirmation")).isEmpty());
        // Cancelling as the result ends the confirmation after the picture, without choosing a
        // supplier.
        return int(mrCancel);
    };
    plan->ConfirmPrices();
    EXPECT_EQ(step, 2);
    auto requisitions = make<TTBA010Form>(1100, 700);
    EXPECT_FALSE(saveScreenshot(requisitions.get(), QStringLiteral("goods-requisition")).isEmpty());
    auto transfers = make<TTBA009Form>(900, 560);
    EXPECT_FALSE(saveScreenshot(transfers.get(), QStringLiteral("rebate-transfer-out")).isEmpty());
    // A new hand-over in its dialog, the company's free invoices in the picker, one ticked.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T08:00:00");
    // The one argument fills every %1, so both invoices carry the same day. They share company C9
    // but differ in supplier, S1 and S2.
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt, RecDt) VALUES "
                          "('FP1', 'C9', 'WLDW', 'S1', '0012', 1130, '%1', '%1'), ('FP2', 'C9', 'WLDW', 'S2', '0013', 226, '%1', '%1')")
               .arg(today));
    auto handover = make<TTBA018Form>(1000, 640);
    handover->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(handover->Action(QStringLiteral("actAppend"))->Execute());
    // The dialog need not be there as soon as the action returns. The wait keeps the event loop
    // running for up to 10 seconds and tests the pointer before asking whether it is visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handover->InputDialog() && handover->InputDialog()->isVisible(); }, 10000));
    // The company has to be set before Filter, which fills the picker for it; only then can FP1 be
    // ticked.
    type(*handover, "ComNo", QStringLiteral("C9"));
    handover->Filter();
    handover->TickInvoice(QStringLiteral("FP1"), true);
    handover->InputDialog()->resize(900, 560);
    EXPECT_FALSE(saveScreenshot(handover->InputDialog(), QStringLiteral("purchase-invoice-handover")).isEmpty());
    // Saved, it is listed with its invoices below it.
    ASSERT_TRUE(handover->Action(QStringLiteral("actPost"))->Execute());
    handover->ReloadCurrentBill();
    EXPECT_FALSE(saveScreenshot(handover.get(), QStringLiteral("purchase-invoice-handover-list")).isEmpty());
}

} // namespace

// A TEST_P is only a pattern until its suite is instantiated; this makes the pictures run on both
// backends.
ORVIA_BOTH_BACKENDS(PurchasingScreenshotsTest);
