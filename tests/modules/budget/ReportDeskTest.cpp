// The dynamic reports' desk over the budget fixture's reports (N1, N2 under
// N1, N3) on each backend: which reports the menu lists, what choosing one
// does, which applications are listed as not yet seen, and the withdrawal.

#include "tests/modules/budget/BudgetFixture.h"

#include "framework/controls/TMenuModule.h"
#include "modules/reports/desk/TTAF220Report_DesktopFrm.h"
#include "modules/reports/desk/TTAF220_MyApplyReportFrm.h"
#include "modules/reports/user/TUserDefinedReport.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "platform/ui/Screenshot.h"

#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ReportDeskTest : public BudgetTest {
protected:
    QStringList menu(TTAF220Report_DesktopFrm& desk)
    {
        QStringList out;
        for (const TMenuEntry& e : desk.ReportMenu->Entries())
            out << e.Code;
        return out;
    }
    void application(const char* reports, const char* operators, int state = 0)
    {
        direct(QStringLiteral("INSERT INTO TCC038 (ApplyNo, ApplyReportList, PopeUsedManList, TransactState) VALUES ('A%1', '%2', '%3', %4)")
                   .arg(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")) + 1)
                   .arg(QString::fromUtf8(reports).replace(u'\'', QStringLiteral("''")), QString::fromUtf8(operators).replace(u'\'', QStringLiteral("''")))
                   .arg(state));
    }
};

} // namespace

TEST_P(ReportDeskTest, TheMenuTheChoiceAndTheApplicationsFollowTheViewers)
{
    direct(QStringLiteral("DELETE FROM TCC038"));
    // N1 names operator 2 (and 12, whose number holds his), N2 names only 12.
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''12'',''2''' WHERE ReportNo = 'N1'"));
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''12''' WHERE ReportNo = 'N2'"));

    // The super user sees every report and neither application button.
    {
        dm->LoginInfo.LoginID = 1;
        auto desk = make<TTAF220Report_DesktopFrm>();
        EXPECT_EQ(menu(*desk), (QStringList{"N1", "N2", "N3"}));
        EXPECT_FALSE(desk->BtnApply->isVisible());
        EXPECT_FALSE(desk->BtnMyApply->isVisible());
    }

    // Operator 2 sees N1; his pending applications for N1 and N2 (one holding a quote) list only N2.
    application("'N1','N2'", "'2'");
    application("'N3'", "'12'");
    application("'N3'", "'2'", 1);
    application("'N''1','N2'", "'7','2'");
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0); // the withdrawal acts for the session's operator
    dm->LoginInfo.LoginID = 2;
    auto desk = make<TTAF220Report_DesktopFrm>();
    EXPECT_EQ(menu(*desk), QStringList{"N1"});
    EXPECT_TRUE(desk->BtnApply->isVisible());
    EXPECT_TRUE(desk->BtnMyApply->isVisible());
    EXPECT_FALSE(saveScreenshot(desk.get(), QStringLiteral("report-desk")).isEmpty());
    ASSERT_EQ(desk->Desk().AppliedNotVisible.size(), 1u);
    EXPECT_EQ(desk->Desk().AppliedNotVisible[0].ReportNo, QStringLiteral("N2"));
    QString excludedGiven;
    desk->RunMyApplications = [&](const QString& login, const QString& excluded) {
        EXPECT_EQ(login, QStringLiteral("2"));
        excludedGiven = excluded;
        TTAF220_MyApplyReportFrm window;
        window.setDataModule(dm.get());
        window.OpenMyApplications(login, excluded);
        EXPECT_EQ(window.ReportNos(), QStringList{"N2"}) << "a report applied for and seen is not listed";
        // Withdrawn through the server: every application of his loses N2, the emptied ones go.
        boxes.answers = {IDOK};
        window.WithdrawApplication();
        EXPECT_TRUE(window.ReportNos().isEmpty());
        window.ExitWindow();
        return window.ModalResult();
    };
    desk->ShowMyApplications();
    EXPECT_EQ(excludedGiven, QStringLiteral("'N1'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038 WHERE ApplyReportList LIKE '%N2%'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038 WHERE PopeUsedManList = '''12'''")), 1) << "another's stays";

    // Choosing a report he does not see offers only the application; cancelled, nothing runs.
    int applications = 0;
    desk->RunApplication = [&](const QStringList& operators, const QStringList& reports, int mode) {
        ++applications;
        EXPECT_EQ(operators, QStringList{"2"});
        EXPECT_EQ(reports, QStringList{"N3"});
        EXPECT_EQ(mode, 0);
        return int(mrCancel);
    };
    boxes.requests.clear();
    boxes.answers = {IDCANCEL};
    desk->OpenOrApply(QStringLiteral("N3"));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].buttonCaptions, QStringLiteral("权限申请,退出"));
    EXPECT_EQ(boxes.requests[0].kind, MessageBoxKind::OwnWithoutIcon);
    EXPECT_EQ(applications, 0);
    boxes.answers = {IDOK};
    desk->OpenOrApply(QStringLiteral("N3"));
    EXPECT_EQ(applications, 1);
    EXPECT_EQ(desk->ReportView(), nullptr) << "no report opens without the right";

    // An operator who may see none gets the whole menu, each entry leading to the application.
    dm->LoginInfo.LoginID = 5;
    desk->LoadDeskData();
    desk->BuildReportMenu();
    EXPECT_EQ(menu(*desk), (QStringList{"N1", "N2", "N3"}));
    EXPECT_FALSE(desk->Desk().IsVisible(QStringLiteral("N1")));
    boxes.requests.clear();
    boxes.answers = {IDCANCEL};
    desk->OpenOrApply(QStringLiteral("N1"));
    EXPECT_EQ(boxes.requests.size(), 1);
}

// A report the operator sees opens in the desk with its operate bar: the
// view's own commands, which a user reaches without a shortcut.
TEST_P(ReportDeskTest, AnOpenedReportHasItsOperateBar)
{
    dm->LoginInfo.LoginID = 1;
    auto desk = make<TTAF220Report_DesktopFrm>();
    desk->OpenOrApply(QStringLiteral("N1"));
    TUserDefinedReport* view = desk->ReportView();
    ASSERT_TRUE(view);
    QStringList buttons;
    for (auto* b : view->OperateBar()->LeftBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->defaultAction()) buttons << b->defaultAction()->text();
    for (const char* wanted : {"制表", "导出", "显示公式", "图表", "打印"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(wanted))) << wanted << " in " << buttons.join(u',').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("退出"))) << "the desk closes itself";
    EXPECT_TRUE(view->OperateBar()->isVisibleTo(view));
    // 导出 through its button, as the user clicks it.
    auto* query = view->OperateBar()->findChild<QToolButton*>(QStringLiteral("BN_actQuery"));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->defaultAction(), view->Action(QStringLiteral("actQuery")));
}

ORVIA_BOTH_BACKENDS(ReportDeskTest);
