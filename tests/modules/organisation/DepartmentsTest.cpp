// The department tree over the seeded account set: departments added at the
// top and under a leaf (whose class links go), names and codes required and
// unique, a parent or drop target holding employees in use refused before
// anything is written, a subtree moved with every path in one go, a
// department in use by employees neither stopped nor deleted.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/departments/TTAF066Form.h"
#include "modules/organisation/departments/TTAF066Rule.h"

#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Drives the department tree form and compares what it leaves in the tables, mainly the parent,
// the two paths and the class links. Each test starts from the same small tree, set beside the
// seeded departments 01 and 02, which have employees. Changes are made through the form, by its
// actions or by a drop on a node, whereas the expected state is read by SQL, so a form that merely
// shows the right thing does not pass. Message boxes are answered from a prepared list and
// recorded, which lets the tests check the wording of a refusal along with the unchanged rows.
class DepartmentsTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 10 > 11 > 12 three levels, 20 a leaf with two class links in two groups.
        direct(QStringLiteral(
            "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES "
            "('10', 'ZB', '总部', NULL, '/10/', '/总部/', 3, 1), ('11', 'YF', '研发部', '10', '/10/11/', '/总部/研发部/', 1, 1), "
            "('12', 'CS', '测试组', '11', '/10/11/12/', '/总部/研发部/测试组/', 1, 1), "
            "('20', 'XS', '销售中心', NULL, '/20/', '/销售中心/', 4, 1)"));
        // Two links, so that a clearing that takes just one of them is noticed.
        direct(QStringLiteral("INSERT INTO TAF027 (BlNo, DeptNo, DeptClsNo) VALUES (1, '20', 'A1'), (2, '20', 'B1')"));
    }
    // Joins both paths with nothing between them. As each starts and ends with a slash, the seam
    // shows as a double one: department 11 gives "/10/11/" and "/总部/研发部/", hence
    // "/10/11//总部/研发部/".
    QString paths(const char* dept)
    {
        return text(QStringLiteral("SELECT NoPath || NamePath FROM TAF066 WHERE DeptNo = '%1'").arg(QLatin1String(dept)));
    }
    // The node is selected first because it becomes the parent of the appended department. Returns
    // the text shown by the save, empty when it went through.
    QString appendUnder(TTAF066Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "DeptNm", QString::fromUtf8(name));
        type(form, "DeptCode", QString::fromLatin1(code));
        return post(form);
    }
};

TEST_P(DepartmentsTest, DepartmentsAreAddedAtTheTopAndUnderALeafWhichLosesItsClassLinks)
{
    auto form = make<TTAF066Form>();
    EXPECT_EQ(form->TreeView()->topLevelItem(0)->text(0), QStringLiteral("全部"));
    // Appending at the top key means no parent: UP stays null and the path holds the department's
    // own number alone.
    EXPECT_EQ(appendUnder(*form, TvqBaseCustomizeTreeForm::TopKey, "行政部", "XZ"), QString());
    const QString top = text(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNm = '行政部'"));
    ASSERT_FALSE(top.isEmpty()) << "the number is drawn";
    EXPECT_EQ(paths(top.toLatin1().constData()), QStringLiteral("/%1//行政部/").arg(top));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT UP FROM TAF066 WHERE DeptNo = '%1'").arg(top)).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF066 WHERE DeptNo = '%1'").arg(top)), 1);

    EXPECT_EQ(appendUnder(*form, QStringLiteral("20"), "华东区", "HD"), QString());
    const QString child = text(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNm = '华东区'"));
    EXPECT_EQ(paths(child.toLatin1().constData()), QStringLiteral("/20/%1//销售中心/华东区/").arg(child));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027 WHERE DeptNo = '20'")), 0) << "a parent is no leaf";

    // Refusals, each writing nothing.
    const struct {
        const char* node;
        const char* name;
        const char* code;
        QString message;
    } refused[] = {
        {"10", "行政部", "XZ2", failed(QStringLiteral("部门名称字段值不允许重复！"))},
        {"10", "人事部", "XZ", failed(QStringLiteral("部门助记码字段值不允许重复！"))},
        {"10", "", "RS", failed(QStringLiteral("\"部门名称\" 没有填写！"))},
        {"01", "财务部", "CW", form->GetPhrase(2111)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(appendUnder(*form, QString::fromLatin1(r.node), r.name, r.code), r.message);
    }
    // The 4 departments of the set-up, the 2 seeded ones and the 2 added above make 8; a refused
    // row that was written after all would raise it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066")), 8);
}

TEST_P(DepartmentsTest, AMovedSubtreeGetsEveryPathAndADropOntoEmployeesChangesNothing)
{
    auto form = make<TTAF066Form>();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    ASSERT_TRUE(form->CanDropOn(QStringLiteral("20")));
    form->DropOn(QStringLiteral("20"));
    // The part of the path above the moved node is exchanged: "/10/11/" becomes "/20/11/", and for
    // the child 12, which was not itself dragged, "/10/11/12/" becomes "/20/11/12/". Its name path
    // changes in the same way.
    EXPECT_EQ(paths("11"), QStringLiteral("/20/11//销售中心/研发部/"));
    EXPECT_EQ(paths("12"), QStringLiteral("/20/11/12//销售中心/研发部/测试组/"));
    EXPECT_EQ(text(QStringLiteral("SELECT UP FROM TAF066 WHERE DeptNo = '11'")), QStringLiteral("20"));
    // Department 20 has just become a parent, so its class links go here as they do when a child
    // is appended.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027 WHERE DeptNo = '20'")), 0);

    // Department 01 holds an employee in use: the drop is refused and even the order stays.
    const int listSn = count(QStringLiteral("SELECT ListSn FROM TAF066 WHERE DeptNo = '11'"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    // The recorded boxes add up over the test, so they are emptied before a step whose boxes are
    // counted.
    boxes.requests.clear();
    form->DropOn(QStringLiteral("01"));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(2112));
    EXPECT_EQ(boxes.requests[0].caption, form->GetPhrase(7008) + QStringLiteral("(2112)"));
    EXPECT_EQ(paths("11"), QStringLiteral("/20/11//销售中心/研发部/"));
    // The order number is compared as well, because a drop that renumbers before it checks the
    // target would leave the paths intact and still change the row.
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF066 WHERE DeptNo = '11'")), listSn);

    // To the top: no parent, no class links touched.
    direct(QStringLiteral("INSERT INTO TAF027 (BlNo, DeptNo, DeptClsNo) VALUES (3, '12', 'A1')"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    form->DropOn(TvqBaseCustomizeTreeForm::TopKey);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT UP FROM TAF066 WHERE DeptNo = '11'")).isNull());
    EXPECT_EQ(paths("12"), QStringLiteral("/11/12//研发部/测试组/"));
    // The one link left is that of 12, a leaf inside the moved subtree; the two of department 20
    // went with the first drop.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027")), 1);
}

TEST_P(DepartmentsTest, DepartmentsOfEmployeesInUseAreNeitherStoppedNorDeletedAndTheRootIsNotEdited)
{
    auto form = make<TTAF066Form>();
    form->ShowAll();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("01")));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("01"))));
    boxes.requests.clear();
    form->SetStopUse();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(2003));
    // StopUseState is 1 for a department in use and 0 for a stopped one, so a refused stop leaves
    // 1.
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF066 WHERE DeptNo = '01'")), 1);

    // Its employee stopped, nothing holds it: it stops.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo IN (SELECT EmpNo FROM TAF183 WHERE DeptNo = '02')"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("02")));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("02"))));
    // Answers are laid out before the call, since the question is asked while it runs.
    boxes.answers = {IDOK};
    form->SetStopUse();
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF066 WHERE DeptNo = '02'")), 0);

    // Still named by the employees' records, 02 is not deleted; the unused leaf 12 is.
    form->ShowAll();
    form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("02")));
    boxes.answers = {IDOK, IDYES, IDOK};
    boxes.requests.clear();
    form->Action(QStringLiteral("actDelete"))->Execute();
    // Stopping the employee was enough to stop the department but not to delete it: the employee's
    // records still name 02.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066 WHERE DeptNo = '02'")), 1);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("该记录已被其它单据使用，不能删除。"))) << boxes.requests.last().text.toStdString();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("12")));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066 WHERE DeptNo = '12'")), 0);

    // The root 全部: nothing to edit or delete, and it cannot be browsed.
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    form->SetFormState(FormStates::Browse);
    // The state is set to browse first, so that the actions are disabled on account of the
    // selected root and not because an edit is under way.
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    boxes.requests.clear();
    form->BrowseNode(TvqBaseCustomizeTreeForm::TopKey);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("\"全部\"节点不能浏览。"));
}

} // namespace

ORVIA_BOTH_BACKENDS(DepartmentsTest);
