// The class trees (company, employee, department and duty classes) over the
// seeded account set: every member opens under its code, numbers its classes,
// needs a name and a short name, keeps the paths of a class and its subtree,
// and deletes a class used in links only with them, after the operator agreed.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/classes/TClassTreeForm.h"
#include "modules/organisation/classes/TClassLinkForm.h"
#include "modules/organisation/classes/TTAF025Form.h"
#include "platform/ui/Action.h"

#include <QTreeWidget>
#include "platform/ui/grid/GridSelect.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// The fixture opens class forms through the registry by their code, as the program does, and
// drives them with field names taken from the tree's description, so one test can run over every
// tree. Notices are caught by a presenter that notes the text and returns the answer the test has
// set. The other tests build their own small sets of classes and links and compare the forms with
// the rows in the tables.
class ClassTreesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        // The lambda reads noticeAnswer when it is called, so a test can change the answer between
        // two deletions without setting a new presenter.
        checks::SetNoticePresenter([this](const QString& text, const QString&, unsigned) {
            notices << text;
            return noticeAnswer;
        });
    }
    void TearDown() override
    {
        // The presenter holds a pointer to this fixture and is set outside it, so it must be taken
        // back before the fixture is destroyed; a later notice would otherwise call into a dead
        // object.
        checks::SetNoticePresenter({});
        OrganisationTest::TearDown();
    }
    // Returns null when the registered class is not a class tree form. The data module must be set
    // before Initialize, which prepares the form for use. The parent is null, so the caller alone
    // owns the form.
    std::unique_ptr<TClassTreeForm> open(const TClassTree& t)
    {
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(t.code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TClassTreeForm*>(made.get());
        if (!form) return nullptr;
        // Until the cast has succeeded the object belongs to made, which deletes it on the early
        // return. From here the form is owned by the returned pointer, and releasing it first
        // avoids deleting it twice.
        made.release();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return std::unique_ptr<TClassTreeForm>(form);
    }
    // Adds a class below the given node and returns the message of the post, empty when it was
    // stored. An empty short name can be passed to provoke the refusal.
    QString add(TClassTreeForm& form, const QString& node, const QString& name, const QString& shortName)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, form.Tree().nameField, name);
        type(form, form.Tree().shortField, shortName);
        return post(form);
    }
    // Looks a class up by its name because the form gives out the number and the test cannot know
    // it beforehand.
    QString numberOf(const TClassTree& t, const QString& name)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                        .arg(QLatin1String(t.noField), QLatin1String(t.code), QLatin1String(t.nameField), name));
    }
    QStringList notices;
    // Cancel is the starting answer, so a notice no test expected is declined and does not delete
    // anything.
    int noticeAnswer = checks::IdCancel;
};

TEST_P(ClassTreesTest, EveryTreeNumbersItsClassesKeepsTheirPathsAndDeletesAUsedClassWithItsLinksOnly)
{
    for (const TClassTree& t : ClassTrees()) {
        SCOPED_TRACE(t.code);
        auto form = open(t);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(t.caption));
        // TopKey stands for the root, so 地区 becomes a top class with no parent; 华东 is then added
        // below it.
        EXPECT_EQ(add(*form, TvqBaseCustomizeTreeForm::TopKey, QStringLiteral("地区"), QStringLiteral("DQ")), QString());
        const QString top = numberOf(t, QStringLiteral("地区"));
        ASSERT_FALSE(top.isEmpty());
        EXPECT_EQ(add(*form, top, QStringLiteral("华东"), QStringLiteral("HD")), QString());
        const QString child = numberOf(t, QStringLiteral("华东"));
        // Both paths are read as one text. With top number T and child number C, "/T/C/" and
        // "/地区/华东/" give "/T/C//地区/华东/", the double slash being the seam between them.
        EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM %1 WHERE %2 = '%3'")
                           .arg(QLatin1String(t.code), QLatin1String(t.noField), child)),
                  QStringLiteral("/%1/%2//地区/华东/").arg(top, child));
        // The beginning of the message can differ from tree to tree, so only its end is compared.
        EXPECT_TRUE(add(*form, top, QStringLiteral("华南"), QString()).endsWith(QStringLiteral("没有填写！"))) << "no short name";

        // A tree with an empty link table name has no links to protect, so the deletion part is
        // left out for it.
        if (!*t.linkTable) continue;
        direct(QStringLiteral("INSERT INTO %1 (BlNo, %2) VALUES (1, '%3')").arg(QLatin1String(t.linkTable), QLatin1String(t.linkField), child));
        // Runs one deletion with the given answer to the notice. The tree is read again and both
        // the node and the row are chosen each time, since the action works on the current record.
        // The queued IDOK and IDYES answer the ordinary boxes; the notice about links goes through
        // the presenter instead.
        const auto remove = [&](int answer) {
            noticeAnswer = answer;
            notices.clear();
            form->ShowAll();
            EXPECT_TRUE(form->SelectNode(child));
            EXPECT_TRUE(form->datasetResult.Locate(QString::fromLatin1(t.noField), Variant(child)));
            boxes.answers = {IDOK, IDYES};
            form->Action(QStringLiteral("actDelete"))->Execute();
        };
        remove(checks::IdCancel);
        EXPECT_EQ(notices.size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(t.code), QLatin1String(t.noField), child)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.linkTable))), 1) << "declined: links stay";
        // The same class is deleted again, now with the notice accepted, and this time the class
        // and its link both go.
        remove(checks::IdOk);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(t.code), QLatin1String(t.noField), child)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.linkTable))), 0);
    }
}


// Department classes in two groups, A (A1, A2) and B (B1); leaf departments
// L1, L2, L3 and the parent P. Dropped departments take the class in place of
// their link of its group and keep the other group's; "未分类" under a top
// class takes the group away; a parent department fails the drop whole.
TEST_P(ClassTreesTest, DroppedItemsReplaceTheirLinkOfTheClassesGroupOnlyAndAFailureKeepsTheOldLinks)
{
    for (const char* t : {"TAF027", "TAF028"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The paths are written by hand because the rows bypass the form. They hold the group:
    // "/A/A1/" places A1 under A.
    direct(QStringLiteral("INSERT INTO TAF028 (DeptClsNo, DeptClsName, DeptClsCode, ParentClsNo, NoPath, NamePath, Start1State, ListSn) VALUES "
                          "('A', '规模', 'GM', NULL, '/A/', '/规模/', 1, 1), ('A1', '大', 'D', 'A', '/A/A1/', '/规模/大/', 1, 1), "
                          "('A2', '小', 'X', 'A', '/A/A2/', '/规模/小/', 1, 2), ('B', '职能', 'ZN', NULL, '/B/', '/职能/', 1, 2), "
                          "('B1', '销售', 'XS', 'B', '/B/B1/', '/职能/销售/', 1, 1)"));
    // PC names P as its parent, which makes P the one department here that is not a leaf.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, StopUseState) VALUES "
                          "('L1', 'L1', '一部', NULL, '/L1/', 1), ('L2', 'L2', '二部', NULL, '/L2/', 1), ('L3', 'L3', '三部', NULL, '/L3/', 1), "
                          "('P', 'P', '总部', NULL, '/P/', 1), ('PC', 'PC', '总部一组', 'P', '/P/PC/', 1)"));
    // The links cover three starting points: L1 has a class in both groups, L2 one in group A and
    // L3 none.
    direct(QStringLiteral("INSERT INTO TAF027 (BlNo, DeptNo, DeptClsNo) VALUES (1, 'L1', 'A1'), (2, 'L1', 'B1'), (3, 'L2', 'A2')"));
    std::unique_ptr<QObject> made(GetBillClass(QStringLiteral("TAF027"))->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TClassLinkForm*>(made.get());
    ASSERT_NE(form, nullptr);
    form->setDataModule(dm.get());
    form->resize(900, 500);
    form->Initialize();
    form->show();
    // Reads the links from the table and not from the form, so it shows what was stored. The
    // numbers are trimmed because the column may be padded.
    const auto links = [&](const char* dept) {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT DeptClsNo FROM TAF027 WHERE DeptNo = '%1' ORDER BY DeptClsNo").arg(QLatin1String(dept)));
        while (c->next()) out << c->getString(0).trimmed();
        return out;
    };
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    EXPECT_FALSE(listed().contains(QStringLiteral("P"))) << "a parent department takes no class";
    form->SelectNode(QStringLiteral("A1"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("L1")});
    // "-3:A" is the 未分类 node under the top class A: it lists departments without a class of that
    // group, whatever they have in others. L1 has A1 and is missing, L3 has nothing and is listed.
    form->SelectNode(QStringLiteral("-3:A"));
    EXPECT_TRUE(listed().contains(QStringLiteral("L3")) && !listed().contains(QStringLiteral("L1"))) << "no class of group A";

    form->SelectNode(QStringLiteral("A"));
    // Node A is selected, so only classes of its group can take the drop.
    EXPECT_FALSE(form->AcceptsDrop(QStringLiteral("B1"))) << "another group";
    EXPECT_FALSE(form->AcceptsDrop(QStringLiteral("-1")));
    for (const char* d : {"L1", "L2", "L3"}) form->RowSelect()->Select(Variant(QString::fromLatin1(d)));
    boxes.requests.clear();
    // A2 replaces A1 for L1, is already the class of L2 and is new for L3, so one drop covers all
    // three cases.
    ASSERT_TRUE(form->DropOn(QStringLiteral("A2")));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(links("L1"), (QStringList{QStringLiteral("A2"), QStringLiteral("B1")})) << "group B stays";
    EXPECT_EQ(links("L2"), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(links("L3"), QStringList{QStringLiteral("A2")});

    // A parent department among them: nothing changes, and it says which.
    EXPECT_THROW(LinkItemsToClass(dm->DBConn, DepartmentClassLinks, {QStringLiteral("L1"), QStringLiteral("P")}, QStringLiteral("A1")), Exception);
    EXPECT_EQ(links("L1"), (QStringList{QStringLiteral("A2"), QStringLiteral("B1")}));
    try {
        LinkItemsToClass(dm->DBConn, DepartmentClassLinks, {QStringLiteral("P")}, QStringLiteral("A1"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"总部\"不是未级部门，不能设置分类！"));
    }
    // "未分类" under the top class: the group goes, nothing comes.
    LinkItemsToClass(dm->DBConn, DepartmentClassLinks, {QStringLiteral("L1"), QStringLiteral("L2")}, QStringLiteral("-3:A"));
    EXPECT_EQ(links("L1"), QStringList{QStringLiteral("B1")});
    EXPECT_EQ(links("L2"), QStringList());
    // L3 was not in the list, so its link to A2 stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027 WHERE DeptNo = 'L3'")), 1);
    form->SelectNode(QStringLiteral("-1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("L1"))));
    // The text is the name path of the one class L1 has left, B1, and it follows the current row,
    // hence the Locate before it.
    EXPECT_EQ(form->CurrentLinks(), QStringLiteral("/职能/销售/"));

    // The embedded list of L1: a new link of group B replaces B1, one of group A comes beside it.
    TClassLinkListForm* list = form->LinkList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->datasetResult.RecordCount(), 1);
    direct(QStringLiteral("INSERT INTO TAF028 (DeptClsNo, DeptClsName, DeptClsCode, ParentClsNo, NoPath, NamePath, Start1State, ListSn) VALUES "
                          "('B2', '研发', 'YF', 'B', '/B/B2/', '/职能/研发/', 1, 2)"));
    // The order matters: B2 takes the place of B1, while A1 finds no class of group A, as the call
    // with "-3:A" took that away, and is added. The result is A1 and B2.
    for (const char* cls : {"B2", "A1"}) {
        SCOPED_TRACE(cls);
        ASSERT_TRUE(list->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(list->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("L1")) << "the host's department";
        type(*list, "DeptClsNo", QString::fromLatin1(cls));
        EXPECT_EQ(post(*list), QString());
    }
    EXPECT_EQ(links("L1"), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));

    // Links moved in the embedded list onto a class take it in place of the item's link of its group;
    // onto 未分类 they go; a parent department's link stays, with its refusal.
    const auto linkId = [&](const char* dept, const char* cls) {
        return text(QStringLiteral("SELECT ID FROM TAF027 WHERE DeptNo = '%1' AND DeptClsNo = '%2'").arg(QLatin1String(dept), QLatin1String(cls)));
    };
    // Each move starts from the result of the one before, so the rows cannot be reordered. From A1
    // and B2, moving A1 to A2 gives A2 and B2; moving B2 to A1 also pushes out A2, leaving A1;
    // moving that to "-2" leaves nothing.
    const struct {
        const char *cls, *target;
        QStringList after;
    } moves[] = {{"A1", "A2", {"A2", "B2"}}, {"B2", "A1", {"A1"}}, {"A1", "-2", {}}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.cls) + " to " + m.target);
        boxes.requests.clear();
        ASSERT_TRUE(list->MoveLinks({linkId("L1", m.cls)}, QLatin1String(m.target)));
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
        EXPECT_EQ(links("L1"), m.after);
    }
    // Written directly, because assigning a class to P through the form's rule is refused.
    direct(QStringLiteral("INSERT INTO TAF027 (BlNo, DeptNo, DeptClsNo) VALUES (9, 'P', 'A1')"));
    boxes.requests.clear();
    EXPECT_FALSE(list->MoveLinks({linkId("P", "A1")}, QStringLiteral("A2")));
    EXPECT_EQ(links("P"), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("\"总部\"不是未级部门，不能设置分类！"));
    ASSERT_EQ(list->TreeNavigation->topLevelItemCount(), 1);
    EXPECT_EQ(list->TreeNavigation->topLevelItem(0)->text(0), QStringLiteral(" 全部部门类别"));
    delete made.release();
}

// Employee classes in groups A (A1 with A11 below it, A2) and B (B1). The assignment form lists a node's employees,
// gives the chosen ones a class in place of their class of its group, and takes a class away from those left chosen.
TEST_P(ClassTreesTest, TheAssignmentFormGivesChosenEmployeesOneClassOfTheGroupAndTakesItBack)
{
    // The links are emptied before the classes they refer to.
    for (const char* t : {"TAF025", "TAF026"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, ParentClsNo, NoPath, NamePath, Start1State, ListSn) VALUES "
                          "('A', '规模', 'GM', NULL, '/A/', '/规模/', 1, 1), ('A1', '大', 'D', 'A', '/A/A1/', '/规模/大/', 1, 1), "
                          "('A11', '特大', 'TD', 'A1', '/A/A1/A11/', '/规模/大/特大/', 1, 1), ('A2', '小', 'X', 'A', '/A/A2/', '/规模/小/', 1, 2), "
                          "('B', '职能', 'ZN', NULL, '/B/', '/职能/', 1, 2), ('B1', '销售', 'XS', 'B', '/B/B1/', '/职能/销售/', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('T1', 'JY', '甲员', 1), ('T2', 'YY', '乙员', 1), "
                          "('T3', 'BY', '丙员', 1)"));
    // T2 is linked to the top class A itself and T3 has no link. The two differ in the table but
    // are both treated as unclassed within group A below.
    direct(QStringLiteral("INSERT INTO TAF025 (BlNo, EmpNo, EmpClsNo) VALUES (1, 'T1', 'A1'), (2, 'T1', 'B1'), (3, 'T2', 'A')"));
    std::unique_ptr<QObject> made(GetBillClass(QStringLiteral("TAF025"))->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TTAF025Form*>(made.get());
    ASSERT_NE(form, nullptr);
    form->setDataModule(dm.get());
    form->resize(900, 500);
    form->Initialize();
    form->show();
    // Keeps the employees this test inserted, whose numbers begin with T, as others may be in the
    // table. It walks the dataset and so moves its current row; where a row matters the test
    // locates it afterwards.
    const auto mine = [](TDataSet& rows) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString e = rows.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(); e.startsWith(u'T')) out << e;
        out.sort();
        return out;
    };
    const auto links = [&](const char* emp) {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT EmpClsNo FROM TAF025 WHERE EmpNo = '%1' ORDER BY EmpClsNo").arg(QLatin1String(emp)));
        while (c->next()) out << c->getString(0).trimmed();
        return out;
    };
    // A top class lists everybody, T3 without a link included. A node with a minus lists those not
    // in one of its subclasses: under A these are T2, linked to A itself, and T3; under A1 it is
    // T1, who is in A1 but not in A11.
    const struct {
        const char* node;
        QStringList employees;
    } nodes[] = {{"A", {"T1", "T2", "T3"}}, {"A1", {"T1"}}, {"-A1", {"T1"}}, {"-A", {"T2", "T3"}}, {"A2", {}}};
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.node);
        ASSERT_TRUE(form->SelectNode(QLatin1String(n.node)));
        EXPECT_EQ(mine(form->SelDataSet), n.employees);
    }
    // Refused: a node without employees, and taking away an unclassed node's class.
    const auto refused = [&](TAction* action, int phrase) {
        boxes.requests.clear();
        action->Execute();
        EXPECT_EQ(form->Mode, 0);
        return !boxes.requests.isEmpty() && boxes.requests.last().text == form->RefusalText(phrase);
    };
    ASSERT_TRUE(form->SelectNode(QStringLiteral("A2")));
    EXPECT_TRUE(refused(form->ActEdit, 2067));
    EXPECT_TRUE(refused(form->ActUnEdit, 2072));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-A")));
    // This node does list T2 and T3, so the refusal has another ground than on A2: there is no
    // class to take away.
    EXPECT_TRUE(refused(form->ActUnEdit, 2071));

    // 更改分类 on A: nothing moves before a class is chosen; A2 chosen, T1 and T3 take it.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("A")));
    form->ActEdit->Execute();
    ASSERT_EQ(form->Mode, 1);
    EXPECT_TRUE(form->ClassPanel->isVisible());
    // The tree is locked while editing, so the node the edit started from cannot change under it.
    // Adding is locked too until a class has been chosen.
    EXPECT_FALSE(form->TreeView->isEnabled());
    EXPECT_FALSE(form->ActAdd->isEnabled());
    EXPECT_EQ(mine(form->AllDataSet), QStringList({"T1", "T2", "T3"}));
    boxes.requests.clear();
    form->ActOk->Execute();
    EXPECT_EQ(boxes.requests.last().text, form->RefusalText(2068));
    // Nobody has A2 yet, so the chosen side starts empty, and confirming now is refused for the
    // missing employees and no longer for the missing class.
    form->ChooseClass(QStringLiteral("A2"));
    EXPECT_EQ(mine(form->SelDataSet), QStringList());
    form->ActOk->Execute();
    EXPECT_EQ(boxes.requests.last().text, form->RefusalText(2069));
    // ActAdd moves the current row of AllDataSet, so each employee must be located first. T2 is
    // left out on purpose to show that he keeps his link to A.
    for (const char* e : {"T1", "T3"}) {
        ASSERT_TRUE(form->AllDataSet.Locate(QStringLiteral("EmpNo"), Variant(QString::fromLatin1(e))));
        form->ActAdd->Execute();
    }
    form->ActOk->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(form->Mode, 0);
    EXPECT_FALSE(form->ClassPanel->isVisible());
    EXPECT_EQ(links("T1"), (QStringList{QStringLiteral("A2"), QStringLiteral("B1")})) << "one class of group A; group B stays";
    EXPECT_EQ(links("T2"), QStringList{QStringLiteral("A")});
    EXPECT_EQ(links("T3"), QStringList{QStringLiteral("A2")});

    // 取消分类 on A2: both stand chosen, T3 moved back keeps the class.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("A2")));
    EXPECT_EQ(mine(form->SelDataSet), QStringList({"T1", "T3"}));
    // Taking a class back starts with all the node's employees on the chosen side, and confirming
    // removes the class from those still there.
    form->ActUnEdit->Execute();
    ASSERT_EQ(form->Mode, 1);
    EXPECT_EQ(mine(form->SelDataSet), QStringList({"T1", "T3"}));
    ASSERT_TRUE(form->SelDataSet.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("T3"))));
    // Moving T3 off the chosen side spares him, so he still has A2 afterwards. T1 loses A2 and
    // keeps B1, as the other group is not touched.
    form->ActDel->Execute();
    form->ActOk->Execute();
    EXPECT_EQ(links("T1"), QStringList{QStringLiteral("B1")});
    EXPECT_EQ(links("T3"), QStringList{QStringLiteral("A2")});
    delete made.release();
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassTreesTest);
