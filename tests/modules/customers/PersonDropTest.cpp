// Persons filed into an operator's class tree by dragging them onto a
// class: the tree selects the persons assigned to him by class, "未分类"
// takes a person out of the tree or into an inner class, a person sits in one
// class of the tree at most, and the server files only his own persons.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/TNavigationPanels.h"
#include "modules/customers/persons/TTAD002_ProForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/Permission.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The rows tell the two conditions of a listing apart: P1 is assigned to the operator and filed in
// A1, P2 is assigned to him but not filed, and P3 is filed in A1 of his tree but assigned to E91.
class PersonDropTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves that function but not this one, so
        // without the return the inserts below would run on a fixture that was not made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The links inserted by hand below take the IDs 1 and 2, while those the form makes are
        // expected above 1000, so a test can tell the two kinds apart by ID.
        numberAbove({"TAD002"});
        me = dm->LoginInfo.HandlerNo.trimmed();
        // The operator's tree: root R with A (A1, A2) and B.
        direct(QStringLiteral("INSERT INTO TAD001 (ExteriorManClsNo, ExteriorManClsName, ParentClsNo, NoPath, ClsEmpNo, RootOfEmpNo) VALUES "
                              "('R', '根', NULL, '/R/', '%1', '%1'), ('A', '甲类', 'R', '/R/A/', '%1', NULL), "
                              "('A1', '甲一', 'A', '/R/A/A1/', '%1', NULL), ('A2', '甲二', 'A', '/R/A/A2/', '%1', NULL), "
                              "('B', '乙类', 'R', '/R/B/', '%1', NULL)")
                   .arg(me));
        direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, StopUseState) VALUES ('P1', '王五', '1', 1), ('P2', '赵六', '1', 1), "
                              "('P3', '孙七', '2', 1)"));
        direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (1, '%1', 'P1'), (2, '%1', 'P2'), (3, 'E91', 'P3')").arg(me));
        direct(QStringLiteral("INSERT INTO TAD002 (ID, CustManNo, ExteriorManClsNo) VALUES (1, 'P1', 'A1'), (2, 'P3', 'A1')"));
    }
    // The key "-3" occurs under R and again under A, so the key alone does not settle which node
    // is meant; the parent's key does. Without a parent the first match in tree order is returned,
    // and nullptr when nothing matches.
    static QTreeWidgetItem* node(TTAD002_ProForm& form, const QString& key, const QString& parent = {})
    {
        for (QTreeWidgetItemIterator it(form.SplTreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key &&
                (parent.isEmpty() || ((*it)->parent() && (*it)->parent()->data(0, Qt::UserRole).toString() == parent)))
                return *it;
        return nullptr;
    }
    // The old selection is cleared first so that the tree ends up with just this node selected.
    // The item must exist, as it is used without a null check.
    static void choose(TTAD002_ProForm& form, QTreeWidgetItem* item)
    {
        form.SplTreeView->clearSelection();
        form.SplTreeView->setCurrentItem(item);
        item->setSelected(true);
    }
    static QStringList listed(TTAD002_ProForm& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("CustManNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    // Gives class and number of links in one text: "A2/1" is one link, to A2. MIN over no rows is
    // NULL, which would turn the whole text NULL, so COALESCE makes it empty and an unfiled person
    // reads "/0". A second link would show as "/2".
    QString classesOf(const char* person)
    {
        return text(QStringLiteral("SELECT COALESCE(MIN(ExteriorManClsNo), '') || '/' || COUNT(*) FROM TAD002 WHERE CustManNo = '%1'")
                        .arg(QLatin1String(person)));
    }
    QString me;
};

TEST_P(PersonDropTest, TheTreeSelectsTheOperatorsPersonsAndADropKeepsOneClassOfTheTree)
{
    auto form = make<TTAD002_ProForm>();
    ASSERT_TRUE(form->MayClassify());
    // R finds P1 through A1 two levels below it. "-3" under R holds the assigned but unfiled P2;
    // under A it is empty, because P1 sits in A1 and not in A itself.
    const struct {
        const char *node, *parent;
        QStringList persons;
    } selections[] = {{"R", "", {"P1"}}, {"A", "", {"P1"}}, {"B", "", {}}, {"-3", "R", {"P2"}}, {"-3", "A", {}}};
    for (const auto& s : selections) {
        SCOPED_TRACE(std::string(s.node) + "/" + s.parent);
        choose(*form, node(*form, QLatin1String(s.node), QLatin1String(s.parent)));
        EXPECT_EQ(listed(*form), s.persons) << "P3 is another operator's";
    }
    boxes.answers = {IDOK, IDOK, IDOK, IDOK};
    choose(*form, node(*form, QStringLiteral("A")));
    EXPECT_FALSE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("A")), {QStringLiteral("P1")})) << "onto the selected node";
    // P1 has a link already and P2 has none, so one drop covers both moving and adding. The nodes
    // are looked up anew for each call, so the test does not rely on the tree keeping its items
    // after a drop.
    EXPECT_TRUE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("A2")), {QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(classesOf("P1"), QStringLiteral("A2/1"));
    EXPECT_EQ(classesOf("P2"), QStringLiteral("A2/1"));
    EXPECT_EQ(classesOf("P3"), QStringLiteral("A1/1")) << "another's link stays";
    // "未分类" of an inner class files into that class; under the root into none.
    EXPECT_TRUE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("-3"), QStringLiteral("A")), {QStringLiteral("P1")}));
    EXPECT_EQ(classesOf("P1"), QStringLiteral("A/1"));
    EXPECT_TRUE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("-3"), QStringLiteral("R")), {QStringLiteral("P1")}));
    EXPECT_EQ(classesOf("P1"), QStringLiteral("/0"));
    choose(*form, node(*form, QStringLiteral("-3"), QStringLiteral("R")));
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P1")});
    // P2 was written once, as the second person of the first accepted drop, hence the second
    // number above 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM TAD002 WHERE CustManNo = 'P2'")), QStringLiteral("1002")) << "numbered from the links' counter";
}

TEST_P(PersonDropTest, TheServerFilesOnlyTheOperatorsOwnPersons)
{
    const QString op = QLatin1String(seed::seeded::OperatorEmpNo);
    direct(QStringLiteral("INSERT INTO TAD001 (ExteriorManClsNo, ExteriorManClsName, ParentClsNo, NoPath, ClsEmpNo, RootOfEmpNo) VALUES "
                          "('OR', '根', NULL, '/OR/', '%1', '%1'), ('O1', '一类', 'OR', '/OR/O1/', '%1', NULL)")
               .arg(op));
    direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (4, '%1', 'P2')").arg(op));
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 1543"));
    for (const char* handle : {"104", "201", "204"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 1543, '%1')").arg(QLatin1String(handle)));
    // The server's view of who is working comes from the connection's login, the form's from
    // LoginInfo. Both are switched to the same operator, and before the form is made, so that it
    // builds the tree of OR and not that of R.
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    dm->LoginInfo.HandlerNo = op;
    auto form = make<TTAD002_ProForm>();
    choose(*form, node(*form, QStringLiteral("OR")));
    boxes.answers = {IDOK, IDOK};
    EXPECT_TRUE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("O1")), {QStringLiteral("P2")}));
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorManClsNo FROM TAD002 WHERE CustManNo = 'P2' AND ID > 1000")), QStringLiteral("O1"));
    // P1 is not his: the whole drop is undone.
    boxes.requests.clear();
    EXPECT_FALSE(form->ClassifyDraggedPersons(node(*form, QStringLiteral("O1")), {QStringLiteral("P1")}));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("未分配给当前操作员"))) << boxes.requests.last().text.toStdString();
    // P1 is assigned to the first operator only, and his link in that operator's tree has to
    // survive the refused drop unchanged.
    EXPECT_EQ(classesOf("P1"), QStringLiteral("A1/1"));
}

TEST_P(PersonDropTest, ADragPausingOverAFoldedClassOpensItAndTheDropFilesThePersons)
{
    auto form = make<TTAD002_ProForm>();
    choose(*form, node(*form, QStringLiteral("R")));
    QTreeWidgetItem* a = node(*form, QStringLiteral("A"));
    a->setExpanded(false);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-orvia-persons"), "P2");
    QWidget* port = form->SplTreeView->viewport();
    // Qt passes a drag's moves and its drop to the widget that took the enter event, so an enter
    // is sent ahead of the move. The positions are in viewport coordinates, and the result tells
    // whether the tree would take a drop there.
    const auto over = [&](QTreeWidgetItem* item) {
        QDragEnterEvent enter(form->SplTreeView->visualItemRect(item).center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &enter);
        QDragMoveEvent move(form->SplTreeView->visualItemRect(item).center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        return move.isAccepted();
    };
    const QTimer& pause = form->HoverExpand()->Timer();
    EXPECT_TRUE(over(a));
    EXPECT_TRUE(pause.isActive());
    EXPECT_EQ(pause.interval(), 800);
    EXPECT_TRUE(over(node(*form, QStringLiteral("B"))));
    EXPECT_FALSE(pause.isActive()) << "a class without classes below has nothing to open";
    EXPECT_TRUE(over(a));
    // The pause is a timer and fires only while events are processed, so the test turns the event
    // loop itself. The limit of 5000 ms is far above the 800 ms pause and makes a timer that never
    // fires a failed check instead of an endless loop.
    QElapsedTimer waited;
    waited.start();
    while (!a->isExpanded() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(a->isExpanded());
    // Dropped on the class the pause opened: the dragged person is filed there.
    boxes.answers = {IDOK, IDOK};
    // A2 has a place on the viewport only now that A is open; in a folded class its rectangle
    // would be empty and the drop would miss it.
    QDragEnterEvent enter(form->SplTreeView->visualItemRect(node(*form, QStringLiteral("A2"))).center(), Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(port, &enter);
    QDropEvent drop(form->SplTreeView->visualItemRect(node(*form, QStringLiteral("A2"))).center(), Qt::MoveAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(port, &drop);
    EXPECT_EQ(classesOf("P2"), QStringLiteral("A2/1"));
    // No pause may outlive the drop, or a class could unfold after the drag is over.
    EXPECT_FALSE(pause.isActive());
}

} // namespace

ORVIA_BOTH_BACKENDS(PersonDropTest);
