// Each stock bill's form, opened from the menu with the operations of its
// object, offers the bill's serial numbers: "序列号" to type them and, where
// the form has one, "查看序列号" to look at them. The stock keeper opens the
// stock bills of his area with his own rights; the super user opens the
// receipts and the sales bills, which are not the keeper's.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/rules/RuleFixture.h"

#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "modules/lending/serials/TTBC025ManageListNoForm.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-returns/returns/TTBC003_2Form.h"
#include "modules/stock-out/stockout/TTBC015Form.h"
#include "modules/stock-receipts/opening/TTBC023Form.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;

namespace {

class StockBillSerialButtonsTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        seed::seedDemo(*db);
    }
    void TearDown() override
    {
        lending::TTBC025ManageListNoForm::RunWindow = nullptr;
        ProgramPath<DemoOperatorTest>::TearDown();
    }
};

} // namespace

TEST_P(StockBillSerialButtonsTest, EveryStockBillOpenedFromTheMenuOffersItsSerialNumbers)
{
    const struct {
        const char* kind;
        const QMetaObject* form;
        const char* lines; // the table of the bill's lines
        int login;
        const char* view; // the form's action that shows the numbers, if it has one
    } bills[] = {
        {"TBC013", &stock_receipts::TTBC013Form::staticMetaObject, "TBC014", seed::seeded::StockOperatorLoginId, nullptr},
        {"TBC015", &stock_out::TTBC015Form::staticMetaObject, "TBC016", seed::seeded::StockOperatorLoginId, nullptr},
        {"TBC023", &stock_receipts::TTBC023Form::staticMetaObject, "TBC024", seed::seeded::StockOperatorLoginId, "HideListNo2"},
        {"TBC001", &stock_receipts::TTBC001Form::staticMetaObject, "TBC002", seed::seeded::SuperUserLoginId, "ActViewListNo"},
        {"TBC001_2", &stock_receipts::TTBC001_2Form::staticMetaObject, "TBC002", seed::seeded::SuperUserLoginId, "ActViewListNo"},
        {"TBC003", &sales_deliveries::TTBC003Form::staticMetaObject, "TBC004", seed::seeded::SuperUserLoginId, "ActViewListNo"},
        {"TBC003_2", &sales_returns::TTBC003_2Form::staticMetaObject, "TBC004", seed::seeded::SuperUserLoginId, "ActViewListNo"},
    };
    for (const auto& bill : bills) {
        SCOPED_TRACE(bill.kind);
        logInAs(bill.login);
        std::unique_ptr<TvqQueryInputForm> form(
            qobject_cast<TvqQueryInputForm*>(CreateObjectForm(bill.form, QString::fromLatin1(bill.kind), ShowHidden)));
        ASSERT_TRUE(form);
        form->resize(1100, 700);
        form->show();
        // A bill of the demo's with lines, chosen in the list.
        const QString no = text(QStringLiteral("SELECT MIN(BlNo) FROM %1 WHERE BlKindNo = '%2'").arg(QLatin1String(bill.lines), QLatin1String(bill.kind)));
        ASSERT_FALSE(no.isEmpty()) << "the demo has a bill of the kind";
        form->Query(QStringLiteral("BlNo = '%1'").arg(no));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no))) << no.toStdString();
        form->ActionList()->UpdateActions();
        EXPECT_TRUE(his(*form, "ActListNumScan"));
        if (bill.view) {
            EXPECT_TRUE(form->Action(QString::fromLatin1(bill.view))->isVisible()) << bill.view;
        }

        bool opened = false;
        lending::TTBC025ManageListNoForm::RunWindow = [&](lending::TTBC025ManageListNoForm& w) {
            w.Load();
            opened = true;
            return 0;
        };
        ASSERT_TRUE(form->Action(QStringLiteral("ActListNumScan"))->Execute()) << lastBox().toStdString();
        EXPECT_TRUE(opened) << "the serial window opened on the listed bill";
    }
}

ORVIA_BOTH_BACKENDS(StockBillSerialButtonsTest);
