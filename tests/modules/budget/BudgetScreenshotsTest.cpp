// Pictures of the budget windows for people (build/screens/; scripts/screens
// draws them under Xvfb): the set-up window with its structure, the work
// area's home page, the rights application dialog and the rights view.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"
#include "modules/reports/budget/rights/TTAF221_1_CheckPopeFrm.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

#include "platform/ui/Screenshot.h"

#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class BudgetScreenshotsTest : public BudgetTest {};

// Each window lives in a block of its own and is destroyed before the next one opens. The checks
// ask only that a picture was saved, they do not compare what it shows.
TEST_P(BudgetScreenshotsTest, Screenshots)
{
    // The new title shares the part before the bar with the seeded COL1, so the header has a group
    // with two titles under it.
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '预算|累计', 'N1', 2, 'COL1*12')"));
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'RN2' WHERE ReportProjNo = 'RN1'"));
    // The doubled quotes are SQL escapes: the stored value is '1' with its quotes.
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''1''' WHERE ReportNo = 'N1'"));
    {
        auto setup = make<TTAF221_1Form>(1000, 560);
        // Waits for the navigation timer to stop before the picture, at most 50 times 20 ms, about
        // one second.
        for (int i = 0; i < 50 && setup->TimerReportNavigation->isActive(); ++i) QTest::qWait(20);
        // ClickCell is given only a column, so the row is settled here first.
        setup->datasetStruct.First();
        setup->ClickCell(QStringLiteral("COL1"));
        EXPECT_FALSE(saveScreenshot(setup.get(), QStringLiteral("budget-setup-structure")).isEmpty());
    }
    {
        auto main = make<TUserDefinedReportMain>(1000, 560);
        EXPECT_FALSE(saveScreenshot(main.get(), QStringLiteral("budget-work-area-home")).isEmpty());
    }
    {
        TTAF220Report_ApplyPopeFrm apply;
        apply.setDataModule(dm.get());
        apply.resize(520, 380);
        // Takes the place of the modal run, which would wait for a user. It has to be set before
        // OpenApplication, and mrCancel ends the dialog without accepting anything.
        apply.runModal = [](TTAF220Report_ApplyPopeFrm& d) {
            d.show();
            EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("budget-rights-application")).isEmpty());
            return mrCancel;
        };
        apply.OpenApplication({QStringLiteral("1")}, {QStringLiteral("N1"), QStringLiteral("N3")}, 0);
    }
    {
        TTAF221_1_CheckPopeFrm view;
        view.setDataModule(dm.get());
        view.resize(620, 400);
        // Hands the preset report back as the choice, so no report picker has to be answered.
        view.chooseReport = [](const QString& preset) -> std::optional<QString> { return preset; };
        view.runModal = [](TTAF221_1_CheckPopeFrm& v) {
            v.show();
            EXPECT_FALSE(saveScreenshot(&v, QStringLiteral("budget-rights-view")).isEmpty());
            return mrCancel;
        };
        view.ShowRights(1, QStringLiteral("N1"), true, QStringLiteral("1"));
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(BudgetScreenshotsTest);
