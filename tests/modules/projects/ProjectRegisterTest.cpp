// The project register as a project manager keeps it: projects numbered
// "XD…" in a tree whose paths follow every save and every move, a move below
// the project itself or onto a closed project refused with nothing changed;
// a project closed only when its tasks are done and its sub-projects closed,
// reopened only under an open parent, by the data server; a project with
// sub-projects or tasks stays.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/data/bills/ProjectMove.h"
#include "modules/contracts/progress/TvqGranttForm.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/projects/register/TTDF005_3Form.h"
#include "modules/projects/register/TTDF005_3_TaskViewForm.h"
#include "modules/projects/register/TTDF005_6Form.h"
#include "modules/projects/overview/TTDF005_ProjectForm.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::projects;
namespace contracts = orvia::modules::contracts;
using namespace orvia::testing;

namespace {

class ProjectRegisterTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerProjectsModule();
    }
    // A tree given as (number, parent): XD1 > XD11 > XD111, XD12 beside XD1, XD2 alone.
    void tree(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        for (const auto& [no, parent] : rows)
            direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ProjName, ParentProjNo, FinishState, BlProcStateNo, BlActStateNo) "
                                  "VALUES ('%1', 'C', '项目%1', %2, 0, 'STA', 'Active')")
                       .arg(QLatin1String(no), *parent ? QStringLiteral("'%1'").arg(QLatin1String(parent)) : QStringLiteral("NULL")));
        // Their paths as the register's saves make them.
        for (const auto& [no, parent] : rows) {
            (void)parent;
            MoveProject(dm->DBConn, QString::fromLatin1(no), QString::fromLatin1(parent));
        }
    }
    QString path(const char* no) { return text(QStringLiteral("SELECT NoPath FROM TDF005 WHERE ProjNo = '%1'").arg(QLatin1String(no))); }
    QString finish(TTDF005_3Form& form, const char* no, bool close)
    {
        form.ReadListUnderCondition();
        if (!form.datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QString::fromLatin1(no)))) return QStringLiteral("(no row)");
        boxes.requests.clear();
        form.FinishListed(close);
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(ProjectRegisterTest, APathFollowsItsProjectAndAMoveTakesTheWholeSubtree)
{
    auto form = make<TTDF005_3Form>(1000, 650);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ProjName", QStringLiteral("总部大楼"));
    type(*form, "StartDt", Variant(DateTime::fromParts(2027, 1, 2, 0, 0, 0)));
    EXPECT_EQ(post(*form), QString()) << "a start without an end";
    const QString root = form->SavedProjNo;
    ASSERT_TRUE(root.startsWith(u"XD")) << root.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TDF005 WHERE ProjNo = '%1'").arg(root)), u'/' + root + u'/');
    // Split below it, and below that.
    QString parent = root, expected = u'/' + root + u'/';
    for (const char* name : {"一期", "一期土建"}) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(parent)));
        form->RefreshActionStates();
        ASSERT_TRUE(form->ActSplit->Execute());
        type(*form, "ProjName", QString::fromUtf8(name));
        EXPECT_EQ(post(*form), QString());
        parent = form->SavedProjNo;
        expected += parent + u'/';
        EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TDF005 WHERE ProjNo = '%1'").arg(parent)), expected);
    }
    // An end before its start is refused.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ProjName", QStringLiteral("倒置"));
    type(*form, "StartDt", Variant(DateTime::fromParts(2027, 2, 1, 0, 0, 0)));
    type(*form, "EndDt", Variant(DateTime::fromParts(2027, 1, 1, 0, 0, 0)));
    EXPECT_EQ(post(*form), failed(QStringLiteral("开始日期不能大于结束日期")));
}

TEST_P(ProjectRegisterTest, AMoveRewritesEveryPathBelowAndIsRefusedBelowItselfOrOntoAClosedProject)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}, {"XD111", "XD11"}, {"XD12", ""}, {"XD121", "XD12"}, {"XD2", ""}});
    EXPECT_EQ(path("XD111"), QStringLiteral("/XD1/XD11/XD111/"));
    // Three levels under XD2: "/XD1/" never takes in "/XD12/".
    MoveProject(dm->DBConn, QStringLiteral("XD1"), QStringLiteral("XD2"));
    EXPECT_EQ(path("XD1"), QStringLiteral("/XD2/XD1/"));
    EXPECT_EQ(path("XD11"), QStringLiteral("/XD2/XD1/XD11/"));
    EXPECT_EQ(path("XD111"), QStringLiteral("/XD2/XD1/XD11/XD111/"));
    EXPECT_EQ(path("XD121"), QStringLiteral("/XD12/XD121/"));
    // Under its own child: refused, nothing changed.
    EXPECT_THROW(MoveProject(dm->DBConn, QStringLiteral("XD1"), QStringLiteral("XD111")), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentProjNo FROM TDF005 WHERE ProjNo = 'XD1'")), QStringLiteral("XD2"));
    EXPECT_EQ(path("XD111"), QStringLiteral("/XD2/XD1/XD11/XD111/"));
    // Onto a closed project: refused.
    direct(QStringLiteral("UPDATE TDF005 SET FinishState = 1 WHERE ProjNo = 'XD12'"));
    EXPECT_THROW(MoveProject(dm->DBConn, QStringLiteral("XD11"), QStringLiteral("XD12")), std::exception);
    EXPECT_EQ(path("XD11"), QStringLiteral("/XD2/XD1/XD11/"));
    // Back to the top: no parent at all.
    MoveProject(dm->DBConn, QStringLiteral("XD11"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'XD11' AND ParentProjNo IS NULL")), 1);
    EXPECT_EQ(path("XD111"), QStringLiteral("/XD11/XD111/"));
}

TEST_P(ProjectRegisterTest, AProjectClosesOverDoneTasksAndClosedSubProjectsAndReopensUnderAnOpenParent)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}});
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TaskState) VALUES ('T1', 'XD11', '浇筑', '3'), ('T2', 'XD11', '验收', '4'), "
                          "('T3', 'XD11', '待定', NULL)"));
    auto form = make<TTDF005_3Form>(1000, 650);
    const struct {
        const char* no;
        bool close;
        const char* before; // a statement run first, "" none
        QString shown;
        int closed; // the project's FinishState after
    } steps[] = {
        {"XD11", true, "", QStringLiteral("当前项目含有未完结的任务，无法执行“完结”操作！"), 0},
        {"XD1", true, "", QStringLiteral("当前项目含有未完结的项目，无法执行“完结”操作！"), 0},
        {"XD11", true, "UPDATE TDF003 SET TaskState = '4' WHERE TaskNo = 'T1'", {}, 1},
        {"XD11", true, "", QStringLiteral("项目“XD11”已经完结。"), 1},
        {"XD1", true, "", {}, 1},
        {"XD11", false, "", QStringLiteral("当前项目的父级项目已经完结，无法执行“取消完结”操作！"), 1},
        {"XD1", false, "", {}, 0},
        {"XD11", false, "", {}, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.no) + (s.close ? " 完结" : " 取消完结"));
        if (*s.before) direct(QString::fromLatin1(s.before));
        const QString shown = finish(*form, s.no, s.close);
        EXPECT_TRUE(s.shown.isEmpty() ? shown.isEmpty() : shown.contains(s.shown)) << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = '%1' AND FinishState = 1").arg(QLatin1String(s.no))), s.closed);
    }
}

TEST_P(ProjectRegisterTest, AProjectWithSubProjectsOrTasksIsNotDeleted)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}, {"XD2", ""}, {"XD3", ""}});
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TaskState) VALUES ('T1', 'XD2', '浇筑', '1')"));
    auto form = make<TTDF005_3Form>(1000, 650);
    for (const auto& [no, refusal] : {std::pair{"XD1", "当前项目存在子项目，不能删除！"}, {"XD2", "当前项目已经分派任务，不能删除！"}}) {
        const QString shown = deleteRow(*form, "ProjNo", no);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(refusal))) << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = '%1'").arg(QLatin1String(no))), 1);
    }
    // A project with tasks is not split.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("XD2"))));
    form->RefreshActionStates();
    EXPECT_FALSE(form->ActSplit->isEnabled());
    EXPECT_EQ(deleteRow(*form, "ProjNo", "XD3"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF005 WHERE ProjNo = 'XD3'")), 0);
}

// The tree form's drop moves through the register's operation: the subtree follows, a refusal is shown.
TEST_P(ProjectRegisterTest, TheTreesDropMovesTheSubtreeAndAFailedReopenSaysWhy)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}, {"XD111", "XD11"}, {"XD2", ""}, {"XD3", ""}});
    direct(QStringLiteral("UPDATE TDF005 SET FinishState = 1 WHERE ProjNo = 'XD3'"));
    auto form = make<TTDF005_6Form>(1000, 650);
    form->ReloadTree();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("XD11")));
    form->DropOn(QStringLiteral("XD2"));
    EXPECT_EQ(path("XD111"), QStringLiteral("/XD2/XD11/XD111/"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("XD11")));
    boxes.requests.clear();
    form->DropOn(QStringLiteral("XD3"));
    EXPECT_EQ(path("XD11"), QStringLiteral("/XD2/XD11/")) << "not onto a closed project";
    // Closed under a closed parent, the child's reopen is refused and said; it stays closed.
    direct(QStringLiteral("UPDATE TDF005 SET FinishState = 1 WHERE ProjNo IN ('XD2', 'XD11', 'XD111')"));
    form->ShowAll();
    form->ReloadTree();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("XD11")));
    boxes.requests.clear();
    form->FinishSelected(false);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("父级项目已经完结")));
    EXPECT_EQ(count(QStringLiteral("SELECT FinishState FROM TDF005 WHERE ProjNo = 'XD11'")), 1);
}

// The overview's strip: the bills of each kind that name the current record, four kinds to a line,
// every line shown.
TEST_P(ProjectRegisterTest, TheOverviewShowsEveryLineOfRelatedBills)
{
    tree({{"XD1", ""}, {"XD2", ""}});
    const QStringList kinds = rows(QStringLiteral("SELECT BlKindNo FROM TAS030 ORDER BY BlKindNo")).mid(0, 9);
    ASSERT_EQ(kinds.size(), 9);
    // Five kinds name XD1 (two bills of the first), four name XD2.
    for (int i = 0; i < 9; ++i)
        for (int copy = 0; copy < (i == 0 ? 2 : 1); ++copy)
            direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, Batch) VALUES ('%1', 'B%2_%3', '%4')")
                       .arg(kinds[i]).arg(i).arg(copy).arg(i < 5 ? QStringLiteral("XD1") : QStringLiteral("XD2")));
    auto form = make<TTDF005_ProjectForm>(1000, 650);
    for (const auto& [no, lines, first] : {std::tuple{"XD1", 2, 2}, {"XD2", 1, 1}}) {
        SCOPED_TRACE(no);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QString::fromLatin1(no))));
        form->RefreshRelatedBills();
        EXPECT_EQ(form->RelatedBills()->rowCount(), lines);
        EXPECT_GE(form->RelatedBills()->height(), 25 * lines);
        EXPECT_TRUE(form->RelatedBills()->item(0, 0)->text().endsWith(QStringLiteral("(%1)").arg(first)));
    }
    // Pictures for people: the overview on its two lines, and the project tree.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ProjNo"), Variant(QStringLiteral("XD1"))));
    form->RefreshRelatedBills();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("project-overview")).isEmpty());
    auto projects = make<TTDF005_6Form>(1000, 650);
    projects->ReloadTree();
    EXPECT_FALSE(saveScreenshot(projects.get(), QStringLiteral("project-tree")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ProjectRegisterTest);

// The register's tasks by assignee or by project: only tasks of projects, a project with those of
// every project below it, planned or not, and those nobody took on only when asked for (listed
// first, without a name).
TEST_P(ProjectRegisterTest, TheProjectsTasksAreViewedByAssigneeOrByProject)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}, {"XD111", "XD11"}, {"XD2", ""}});
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E92', 'LS', '李四', 1)"));
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, BlProcStateNo) VALUES ('FW1', 'B', 'REA')"));
    for (const auto& [task, project, taker, planned] : {std::tuple{"T1", "XD1", "E91", true}, {"T2", "XD111", "E92", false}, {"T3", "XD2", "", false},
                                                         {"T4", "FW1", "E91", true}, {"T5", "XD11", "E91", false}})
        direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskExp, TakeOnManNo, TaskState, PlanStartDt) VALUES ('%1', '%2', '任务%1', %3, '1', %4)")
                   .arg(QLatin1String(task), QLatin1String(project), *taker ? QStringLiteral("'%1'").arg(QLatin1String(taker)) : QStringLiteral("NULL"),
                        planned ? QStringLiteral("'2026-12-01'") : QStringLiteral("NULL")));
    auto form = make<TTDF005_3Form>(1000, 640);
    const auto listed = [](TTDF005_3_TaskViewForm& view) {
        QStringList out;
        for (view.Tasks.First(); !view.Tasks.Eof(); view.Tasks.Next()) out << view.Tasks.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
        return out.join(u',');
    };
    form->RunTaskView = [&](TTDF005_3_TaskViewForm& view) {
        EXPECT_EQ(view.windowTitle(), QStringLiteral("按承担人查看任务"));
        // Shown on its first row; the order of the names is the backend's, the set is not.
        const QString current = view.Tasks.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
        QStringList all = listed(view).split(u',');
        EXPECT_EQ(current, all.value(0));
        all.sort();
        EXPECT_EQ(all.join(u','), QStringLiteral("T1,T2,T5"));
        view.Assignee->SetValue(QStringLiteral("E91"));
        view.LoadTasks();
        EXPECT_EQ(listed(view), QStringLiteral("T1,T5"));
        view.State->setCurrentIndex(1);
        EXPECT_EQ(listed(view), QStringLiteral("T5"));
        view.State->setCurrentIndex(2);
        EXPECT_EQ(listed(view), QStringLiteral("T1"));
        view.State->setCurrentIndex(0);
        view.Assignee->SetValue(QString());
        view.Unassigned->setChecked(true);
        EXPECT_EQ(listed(view).section(u',', 0, 0), QStringLiteral("T3"));
        EXPECT_EQ(view.Tasks.RecordCount(), 4);
    };
    ASSERT_TRUE(form->ActTasksByAssignee->Execute());
    form->RunTaskView = [&](TTDF005_3_TaskViewForm& view) {
        EXPECT_EQ(view.windowTitle(), QStringLiteral("按项目查看任务"));
        EXPECT_TRUE(view.Project->isVisible());
        EXPECT_FALSE(view.Assignee->isVisible());
        for (const auto& [project, tasks] : {std::pair{"XD11", "T5,T2"}, {"XD111", "T2"}, {"XD2", ""}}) {
            view.Project->SetValue(QString::fromLatin1(project));
            view.LoadTasks();
            QStringList got = listed(view).split(u',', Qt::SkipEmptyParts), want = QString::fromLatin1(tasks).split(u',', Qt::SkipEmptyParts);
            got.sort();
            want.sort();
            EXPECT_EQ(got, want) << project;
        }
    };
    ASSERT_TRUE(form->ActTasksByProject->Execute());
    // "查看任务" drops both views down as the mouse comes over it.
    QEvent hover(QEvent::Enter);
    QApplication::sendEvent(form->ViewTasks, &hover);
    auto* views = form->ViewTasks->findChild<QMenu*>();
    ASSERT_TRUE(views);
    EXPECT_TRUE(views->isVisible());
    QStringList offered;
    for (const QAction* a : views->actions()) offered << a->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("按项目查看"), QStringLiteral("按承担人查看")}));
    views->hide();
}

// "分块" shows the projects as a tree of blocks, their tasks when asked, cut by the state and by the trees
// of the marked projects; a click on a project block moves the list to it. "查看进度" charts the days of the
// projects and their tasks, below the current block's parent when it has one.
TEST_P(ProjectRegisterTest, TheBlocksAndTheGanttChartShowTheProjectTreeWithItsTasks)
{
    tree({{"XD1", ""}, {"XD11", "XD1"}, {"XD111", "XD11"}, {"XD112", "XD11"}, {"XD2", ""}});
    direct(QStringLiteral("UPDATE TDF005 SET FinishState = 1 WHERE ProjNo = 'XD2'"));
    direct(QStringLiteral("UPDATE TDF005 SET StartDt = '2027-01-04', EndDt = '2027-01-20' WHERE ProjNo = 'XD111'"));
    direct(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TaskName, TaskState, PlanStartDt, PlanEndDt) VALUES "
                          "('T1', 'XD111', '放线', '4', '2027-01-05', '2027-01-08'), ('T2', 'XD2', '交底', '1', NULL, NULL)"));
    auto form = make<TTDF005_3Form>(1000, 650);
    EXPECT_FALSE(form->BlockChart->isVisible());
    form->ShowMode->setCurrentIndex(1);
    EXPECT_TRUE(form->BlockChart->isVisible());
    EXPECT_FALSE(form->ResultGrid()->isVisible());
    EXPECT_EQ(form->BlockState->currentText(), QStringLiteral("未完结"));
    const auto blocks = [&] {
        QStringList out;
        for (TChartCell* cell : form->BlockChart->Cells())
            if (cell->Node && !cell->GetKey().isEmpty()) out << cell->GetKey().toString().trimmed();
        out.sort();
        return out.join(u',');
    };
    const struct {
        int state; // 全部 / 未完结 / 已完结
        bool tasks;
        const char* marked; // "" none
        const char* shown;
    } cases[] = {
        {1, false, "", "XD1,XD11,XD111,XD112"},
        {0, false, "", "XD1,XD11,XD111,XD112,XD2"},
        {2, true, "", "T1,XD2"},
        {0, true, "", "T1,T2,XD1,XD11,XD111,XD112,XD2"},
        {0, true, "XD112", "T1,XD1,XD11,XD111,XD112"},
        {0, false, "XD2", "XD2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.tasks ? " 包含任务 " : " ") + c.marked);
        form->RowSelect()->UnselectAll();
        if (*c.marked) form->RowSelect()->Select(Variant(QString::fromLatin1(c.marked)));
        const QSignalBlocker quiet(form->IncludeTasks);
        form->IncludeTasks->setChecked(c.tasks);
        form->BlockState->setCurrentIndex(c.state);
        form->RebuildBlocks();
        EXPECT_EQ(blocks(), QString::fromLatin1(c.shown));
    }
    form->RowSelect()->UnselectAll();
    form->IncludeTasks->setChecked(true);
    TChartCell *project = nullptr, *task = nullptr;
    for (TChartCell* cell : form->BlockChart->Cells()) {
        const QString key = cell->GetKey().toStringOr(QString()).trimmed();
        if (key == u"XD111") project = cell;
        if (key == u"T1") task = cell;
    }
    ASSERT_TRUE(project && task);
    EXPECT_TRUE(project->GetContentText().contains(QStringLiteral("项目：项目XD111")));
    EXPECT_TRUE(task->GetContentText().contains(QStringLiteral("任务：放线")));
    form->BlockChart->CellClick(project);
    EXPECT_EQ(form->ListedProjNo(), QStringLiteral("XD111"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("project-blocks")).isEmpty());

    std::vector<contracts::TGanttItem> charted;
    QStringList top;
    form->RunGantt = [&](contracts::TvqGranttForm& chart) {
        charted = chart.Chart().Items;
        top.clear();
        for (const contracts::TGanttItem* row : chart.Chart().Rows()) top << row->Node.trimmed();
    };
    const auto nodes = [&] {
        QStringList out;
        for (const auto& item : charted) out << item.Node + u'<' + item.ParentNode;
        out.sort();
        return out.join(u',');
    };
    // Below XD111's parent: XD111 and XD112 on top, T1 under XD111, with its planned days.
    ASSERT_TRUE(form->ActViewRate->Execute());
    EXPECT_EQ(nodes(), QStringLiteral("T1<XD111,XD111<,XD112<"));
    top.sort();
    EXPECT_EQ(top.join(u','), QStringLiteral("XD111,XD112"));
    for (const auto& item : charted) {
        if (item.Node == u"T1") {
            EXPECT_EQ(std::pair(item.Start, item.End), std::pair(QDate(2027, 1, 5), QDate(2027, 1, 8)));
        } else if (item.Node == u"XD111") {
            EXPECT_EQ(std::pair(item.Start, item.End), std::pair(QDate(2027, 1, 4), QDate(2027, 1, 20)));
        }
    }
    // A root block charts everything.
    for (TChartCell* cell : form->BlockChart->Cells())
        if (cell->GetKey().toStringOr(QString()).trimmed() == u"XD1") form->BlockChart->CellClick(cell);
    ASSERT_TRUE(form->ActViewRate->Execute());
    EXPECT_EQ(nodes(), QStringLiteral("T1<XD111,T2<XD2,XD111<XD11,XD112<XD11,XD11<XD1,XD1<,XD2<"));
    form->ShowMode->setCurrentIndex(0);
    EXPECT_TRUE(form->ResultGrid()->isVisible());
    EXPECT_FALSE(form->BlockState->isVisible());
}
