// The choice of a kind's viewers: ticked as the list has them, saved on OK only.

#include "tests/datamodules/RoutineTest.h"

#include "framework/data/datamodules/ObjectViewers.h"
#include "framework/forms/ViewMenChoice.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "platform/ui/Form.h"

#include <QListWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ViewMenChoiceTest : public RoutineTest {};

// Nothing in this test opens a real window. SetViewMen takes the callable as its last argument and
// uses the callable's result as the user's answer, so mrOk and mrCancel are played through the
// same call and the saved viewers are read back after each.
TEST_P(ViewMenChoiceTest, TheTickedEmployeesBecomeTheViewersOnOkOnly)
{
    auto dm = module(3, QStringLiteral("E1"));
    // E0 is tied to LoginID 1 by the next insert and is the employee the list must leave out. All
    // three have StopUseState 1, so that column does not tell them apart.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', '01', '甲', 1), "
                          "('E2', '02', '乙', 1), ('E0', '00', '管理员', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (1, 'E0'), (2, 'E2'), (3, 'E1')"));
    // E2 is saved beforehand, so the dialog has a tick to show when it opens. The later result E1,
    // not E1 with E2, proves that saving replaces the former viewers.
    SaveViewMen(nullptr, ReportKindViewers, QString(), QStringLiteral("R1"), QStringLiteral("E2"));

    QStringList shown;
    // Each entry is noted before its tick is changed, so shown holds the state the dialog opened
    // with. Row 0 is 01 甲, which leaves E1 as the one ticked employee.
    auto tickFirstOnly = [&](TVQQueryMutiSelect& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("设置查看人"));
        for (int i = 0; i < d.SelGrid->count(); ++i) {
            QListWidgetItem* item = d.SelGrid->item(i);
            shown << item->text() + (item->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
            item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        }
        return mrOk;
    };
    EXPECT_TRUE(SetViewMen(nullptr, ReportKindViewers, QString(), QStringLiteral("R1"), tickFirstOnly));
    EXPECT_EQ(shown.join(u','), QStringLiteral("01 甲,02 乙+")) << "the super user is no candidate";
    EXPECT_EQ(GetViewMen(nullptr, ReportKindViewers, QString(), QStringLiteral("R1")), QStringLiteral("E1"));

    // Both rows are ticked here, so a save in spite of the cancel would show up as a second viewer
    // beside E1.
    auto tickAllButCancel = [](TVQQueryMutiSelect& d) {
        for (int i = 0; i < d.SelGrid->count(); ++i) d.SelGrid->item(i)->setCheckState(Qt::Checked);
        return mrCancel;
    };
    EXPECT_FALSE(SetViewMen(nullptr, ReportKindViewers, QString(), QStringLiteral("R1"), tickAllButCancel));
    EXPECT_EQ(GetViewMen(nullptr, ReportKindViewers, QString(), QStringLiteral("R1")), QStringLiteral("E1"));
}

ORVIA_BOTH_BACKENDS(ViewMenChoiceTest);

} // namespace
