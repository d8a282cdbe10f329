// The viewer and rights windows offscreen over a few operators in two
// departments: the viewer list with its department filter and its choice,
// the viewer setting, the application list (approve, view, delete) and the
// rights view by operator and by report with its removal.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"
#include "modules/reports/budget/rights/TTAF221_1_CheckPopeFrm.h"
#include "modules/reports/budget/rights/TTAF221_PopeListForm.h"
#include "modules/reports/budget/viewers/TTAF220ViewManFrm.h"
#include "modules/reports/budget/viewers/TTAF220_ViewManListFrm.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Builds on the budget fixture with two operators in two departments and preset viewer lists on N1
// and N2, while N3 is left for the tests to fill. The windows run without a real modal loop: each
// test puts a lambda in runModal, which works on the open window and returns the modal result.
class RightsWindowsTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this function by itself, so
        // without the return the inserts would still run after a failed set-up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows link up as login 12 to E3511 (李四) in T351, and login 13 to E3512 (王五) in T352,
        // which lies below T351. In the updates the doubled quotes are SQL escapes:
        // '''12'',''13''' is stored as '12','13', with each login in its own quotes.
        for (const char* statement : {
                 "INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES ('T351', '总部', NULL, '/T351/', '/总部/', 1, 1)",
                 "INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES ('T352', '销售部', 'T351', '/T351/T352/', '/总部/销售部/', 2, 1)",
                 "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E3511', 'LS', '李四', 1)",
                 "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E3512', 'WW', '王五', 1)",
                 "INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E3511', 'T351', 1)",
                 "INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E3512', 'T352', 1)",
                 "INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (12, 'E3511')",
                 "INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (13, 'E3512')",
                 "UPDATE TAF220 SET ExamineManList = '''12'',''13''' WHERE ReportNo = 'N1'",
                 "UPDATE TAF220 SET ExamineManList = '''1''' WHERE ReportNo = 'N2'",
             })
            direct(QString::fromUtf8(statement));
    }
    // Returns the stored text with its quotes. Qt compares a null and an empty QString as equal,
    // so a check against QString() accepts either.
    QString viewers(const char* report) { return text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = '%1'").arg(QString::fromLatin1(report))); }
    // Walks the whole dataset and leaves it at the end, so a caller must call First or Locate
    // before acting on a row. Rows hidden by a filter are not collected.
    static QStringList column(TDataSet& rows, const char* name)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
        return out;
    }
};

TEST_P(RightsWindowsTest, TheViewerListShowsTheReportsViewersByDepartmentAndChoosesThemAnew)
{
    TTAF220_ViewManListFrm list;
    list.setDataModule(dm.get());
    QStringList shown;
    list.runModal = [&](TTAF220_ViewManListFrm& f) {
        shown = column(f.Viewers, "EmpNm");
        // T352 leaves only login 13, and "-1" further down lifts the filter. The "|" entries keep
        // the three readings apart in one list.
        f.FilterByDepartment(QStringLiteral("T352"));
        shown << QStringLiteral("|") << column(f.Viewers, "EmpNm");
        f.FilterByDepartment(QStringLiteral("-1"));
        shown << QStringLiteral("|") << column(f.Viewers, "EmpNm");
        return mrCancel;
    };
    // The lambda returns mrCancel and Execute still gives true: here the result tells that the
    // list was shown, not how it was closed.
    EXPECT_TRUE(list.Execute(QStringLiteral("N1"), false));
    EXPECT_EQ(shown, (QStringList{"李四", "王五", "|", "王五", "|", "李四", "王五"}));
    // The window is not on screen, so isVisible would be false in any case; isVisibleTo asks
    // whether the button would show along with its window.
    EXPECT_FALSE(list.BtnSet->isVisibleTo(&list));

    // No viewers and no right to set them: a message, no list.
    boxes.requests.clear();
    // Emptied so that it can only fill again if runModal is called, which makes the later isEmpty
    // check meaningful.
    shown.clear();
    EXPECT_FALSE(list.Execute(QStringLiteral("N3"), false));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该报表没有设置查看人。"));
    EXPECT_TRUE(shown.isEmpty());

    // With the right the choice comes first: cancelled writes nothing; chosen is stored and shown.
    std::optional<QStringList> answer;
    // The lambda holds answer by reference, so one hook serves both runs: first nullopt for a
    // cancelled choice, then login 12.
    list.chooseOperators = [&](const QStringList&) { return answer; };
    EXPECT_FALSE(list.Execute(QStringLiteral("N3"), true));
    EXPECT_EQ(viewers("N3"), QString());
    answer = QStringList{QStringLiteral("12")};
    EXPECT_TRUE(list.Execute(QStringLiteral("N3"), true));
    EXPECT_EQ(viewers("N3"), QStringLiteral("'12'"));
    // Only 李四 of T351 is a viewer now, so the T352 reading between the two bars is empty and
    // lifting the filter brings the name back.
    EXPECT_EQ(shown, (QStringList{"李四", "|", "|", "李四"}));

    // A list naming '1' shows the super user only, never '12'.
    EXPECT_TRUE(list.Execute(QStringLiteral("N2"), false));
    // Logins must match whole: a plain text search for 1 would also hit 12 and bring in 李四. The
    // lambda assigns shown afresh, so no name is left from the run before.
    EXPECT_FALSE(shown.contains(QStringLiteral("李四")));
}

TEST_P(RightsWindowsTest, TheViewerSettingStoresTheTickedOperatorsQuoted)
{
    TTAF220ViewManFrm dialog;
    dialog.setDataModule(dm.get());
    QStringList ticked;
    dialog.runModal = [&](TTAF220ViewManFrm& d) {
        // Read before SetChosen changes the ticks, so it holds what Execute made of the preset
        // '13': the bare login without quotes.
        ticked = d.Chosen();
        d.SetChosen({QStringLiteral("13"), QStringLiteral("12")});
        d.BtnOK->click();
        return d.ModalResult();
    };
    EXPECT_EQ(dialog.Execute(QStringLiteral("N3"), QStringLiteral("收入预算"), QStringLiteral("'13'")), mrOk);
    EXPECT_EQ(ticked, QStringList{QStringLiteral("13")});
    EXPECT_EQ(dialog.EdtReportName->text(), QStringLiteral("收入预算"));
    const QString stored = viewers("N3");
    // Either order passes; what counts is that each login is quoted and a comma stands between
    // them.
    EXPECT_TRUE(stored == u"'12','13'" || stored == u"'13','12'") << stored.toStdString();

    // None ticked: an empty list.
    dialog.runModal = [](TTAF220ViewManFrm& d) {
        d.SetChosen({});
        d.BtnOK->click();
        return d.ModalResult();
    };
    // The stored pair goes in as the preset, so the empty result comes from SetChosen clearing the
    // ticks and not from a dialog that started blank.
    EXPECT_EQ(dialog.Execute(QStringLiteral("N3"), QStringLiteral("收入预算"), stored), mrOk);
    EXPECT_EQ(viewers("N3"), QString());
}

TEST_P(RightsWindowsTest, TheApplicationListApprovesViewsAndDeletesPendingOnes)
{
    ReportRights rights(dm->DBConn);
    // 甲 asks for N3 to be opened to login 12, and 乙 asks for N2 to be opened to login 13. Both are
    // still pending when the list loads.
    rights.Apply(QStringLiteral("甲"), {QStringLiteral("N3")}, {QStringLiteral("12")});
    rights.Apply(QStringLiteral("乙"), {QStringLiteral("N2")}, {QStringLiteral("13")});
    TTAF221_PopeListForm list;
    list.setDataModule(dm.get());
    list.Initialize();
    EXPECT_EQ(list.ApplicationCount(), 2);
    // Approving opens a second dialog from within the list. This hook receives that dialog and
    // gives it a runModal of its own that clicks OK, so the nested window does not wait for a
    // user.
    list.prepareApplication = [](TTAF220Report_ApplyPopeFrm& d) {
        d.runModal = [](TTAF220Report_ApplyPopeFrm& shown) {
            shown.BtnOK->click();
            return shown.ModalResult();
        };
    };
    QStringList names;
    list.runModal = [&](TTAF221_PopeListForm& f) {
        names = column(f.Applications, "ApplyName");
        // Approve the first: it leaves the pending list.
        f.Applications.First();
        // Acts on the current row. Reading the names left the dataset at its end, hence the First
        // before it, which lands on 甲.
        EXPECT_TRUE(f.Action(QStringLiteral("ActSetPope"))->Execute());
        names << QStringLiteral("|") << column(f.Applications, "ApplyName");
        // Shown with all states, the approved one cannot be deleted; the pending one can.
        f.ComboBoxApplyState->setCurrentIndex(0);
        EXPECT_TRUE(f.Applications.Locate(QStringLiteral("ApplyName"), Variant(QStringLiteral("甲"))));
        boxes.requests.clear();
        f.Action(QStringLiteral("ActDelete"))->Execute();
        // last() must not be called on an empty list, so a missing message is compared as an empty
        // string and fails the check instead of crashing.
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("该申请已设置，不能删除！"));
        EXPECT_TRUE(f.Applications.Locate(QStringLiteral("ApplyName"), Variant(QStringLiteral("乙"))));
        // The answer has to be queued before the action runs, because the confirmation is asked
        // inside Execute.
        boxes.answers = {IDOK};
        f.Action(QStringLiteral("ActDelete"))->Execute();
        names << QStringLiteral("|") << column(f.Applications, "ApplyName");
        return mrCancel;
    };
    list.ShowApplications(QStringLiteral("1"), QStringLiteral("N3"));
    // Both are pending at first, 乙 alone after the approval, and with all states shown 甲 alone
    // after 乙 is deleted.
    EXPECT_EQ(names, (QStringList{"甲", "乙", "|", "乙", "|", "甲"}));
    // Approval wrote the applied login into the report's own viewer list, in the same quoted form
    // as the viewer setting uses.
    EXPECT_EQ(viewers("N3"), QStringLiteral("'12'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")), 1);
}

TEST_P(RightsWindowsTest, TheRightsViewShowsByOperatorOrByReportAndRemovesAnEntry)
{
    TTAF221_1_CheckPopeFrm view;
    view.setDataModule(dm.get());
    view.chooseOperator = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    bool shown = false;
    view.runModal = [&](TTAF221_1_CheckPopeFrm&) {
        shown = true;
        return mrCancel;
    };
    EXPECT_FALSE(view.ShowRights(0, QStringLiteral("N1"), true, QStringLiteral("1")));
    EXPECT_FALSE(shown) << "a cancelled choice shows nothing";

    // By operator: 2 sees no report of '12' alone; 12 sees N1.
    QStringList reports;
    // Login 2 is the last digit of 12, so a search on unquoted text would wrongly list N1.
    // ShowRights still returns true with no reports; only the cancelled choice gave false.
    view.chooseOperator = [](const QString&) -> std::optional<QString> { return QStringLiteral("2"); };
    view.runModal = [&](TTAF221_1_CheckPopeFrm& f) {
        reports = column(f.Reports, "ReportName");
        return mrCancel;
    };
    EXPECT_TRUE(view.ShowRights(0, QStringLiteral("N1"), true, QStringLiteral("1")));
    EXPECT_TRUE(reports.isEmpty());
    view.chooseOperator = [](const QString&) -> std::optional<QString> { return QStringLiteral("12"); };
    EXPECT_TRUE(view.ShowRights(0, QStringLiteral("N1"), true, QStringLiteral("1")));
    // N1 is the one report whose list names 12: N2 holds '1' and N3 has no viewers.
    EXPECT_EQ(reports, QStringList{QStringLiteral("费用预算")});

    // By report: its employees with their departments; one removed.
    QStringList employees;
    // Hands the preset back as the choice, so the N1 passed to ShowRights is the report shown.
    view.chooseReport = [](const QString& preset) -> std::optional<QString> { return preset; };
    view.runModal = [&](TTAF221_1_CheckPopeFrm& f) {
        employees = column(f.Employees, "EmpNm");
        // This window filters by department name and lifts the filter with an empty string, unlike
        // the viewer list, which takes the department number and "-1".
        f.FilterByDepartment(QStringLiteral("销售部"));
        employees << QStringLiteral("|") << column(f.Employees, "EmpNm");
        f.FilterByDepartment(QString());
        // The filter must be lifted and the row located first, since the removal works on the
        // current row and the reading before left the dataset at its end.
        EXPECT_TRUE(f.Employees.Locate(QStringLiteral("LoginID"), Variant(QStringLiteral("13"))));
        boxes.answers = {IDOK};
        EXPECT_TRUE(f.Action(QStringLiteral("ActDeleteEmp"))->Execute());
        employees << QStringLiteral("|") << column(f.Employees, "EmpNm");
        return mrCancel;
    };
    EXPECT_TRUE(view.ShowRights(1, QStringLiteral("N1"), true, QStringLiteral("1")));
    EXPECT_EQ(employees, (QStringList{"李四", "王五", "|", "王五", "|", "李四"}));
    // '12','13' becomes '12': the removed login goes together with its comma, so the list stays
    // well formed.
    EXPECT_EQ(viewers("N1"), QStringLiteral("'12'"));
}

} // namespace

// TEST_P only defines the cases; they need this instantiation to get the parameter they run with.
ORVIA_BOTH_BACKENDS(RightsWindowsTest);
