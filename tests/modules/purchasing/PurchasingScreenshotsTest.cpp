// Pictures of the purchasing forms: an order in edit with its lines, the plan
// list with a plan's lines, the requisitions and the rebate transfer-out bills.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/rebates/TTBA009Form.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class PurchasingScreenshotsTest : public PurchasingTest {};

TEST_P(PurchasingScreenshotsTest, Screenshots)
{
    storedPlans();
    storedOrder(QStringLiteral("DD1"), QStringLiteral("STA"), "9001", 1250);
    auto order = make<TTBA001Form>(1100, 700);
    order->Query(QStringLiteral("1=1"));
    editBill(*order, QStringLiteral("DD1"));
    line(*order, "9002", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(30))}});
    EXPECT_FALSE(saveScreenshot(order.get(), QStringLiteral("purchase-order-list")).isEmpty());
    if (QWidget* entry = order->InputDialog()) {
        entry->resize(1000, 640);
        entry->show();
        EXPECT_FALSE(saveScreenshot(entry, QStringLiteral("purchase-order-edit")).isEmpty());
    }
    order->Cancel(false);
    auto plan = make<TTBA013Form>(1100, 700);
    plan->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH1"))));
    EXPECT_FALSE(saveScreenshot(plan.get(), QStringLiteral("purchase-plan")).isEmpty());
    auto requisitions = make<TTBA010Form>(1100, 700);
    EXPECT_FALSE(saveScreenshot(requisitions.get(), QStringLiteral("goods-requisition")).isEmpty());
    auto transfers = make<TTBA009Form>(900, 560);
    EXPECT_FALSE(saveScreenshot(transfers.get(), QStringLiteral("rebate-transfer-out")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchasingScreenshotsTest);
