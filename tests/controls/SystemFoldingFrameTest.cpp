// The system navigation frame over an account set read through the data
// server: which systems each operator and kind gets, the start system, and
// the objects under the chosen systems.
#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"

#include <functional>
#include <memory>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Gives each test a freshly filled account set and a connection through the data server. The rows
// are chosen so that each rule has one that passes and one that fails: a stopped system, a system
// in use below it, one without objects and one of another product.
class SystemFoldingFrameTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so
        // without this check the inserts would run with no database ready.
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        // Product 1: 采购 (with 采购订单), 销售 (with 销售子), a stopped system
        // with a sub-system, a system without objects; product 2: 其他.
        direct("INSERT INTO TAF201 (SysNo, SysCode, SysName, ParentSysNo, NoPath, ListSn, PrdNo, StopUseState) VALUES "
               "('1', '01', '采购', NULL, '/1/', 1, '1', 1), ('11', '0101', '采购订单', '1', '/1/11/', 1, '1', 1), "
               "('2', '02', '销售', '', '/2/', 2, '1', 1), ('21', '0201', '销售子', '2', '/2/21/', 1, '1', 1), "
               "('3', '03', '停用', NULL, '/3/', 3, '1', 0), ('31', '0301', '停用子', '3', '/3/31/', 1, '1', 1), "
               "('4', '04', '库存', NULL, '/4/', 4, '1', 1), ('5', '05', '其他', NULL, '/5/', 5, '2', 1)");
        // A StopUseState of 0 means stopped. Object 103 is the one stopped here; 104 is in use
        // itself but hangs under a system whose parent is stopped.
        direct("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) VALUES "
               "('B1', 'B1', '订单', 101, 1), ('B2', 'B2', '发货', 102, 1), ('B3', 'B3', '旧发货', 103, 0), "
               "('B4', 'B4', '停用单', 104, 1), ('B5', 'B5', '其他单', 105, 1)");
        direct("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R1', '销售报表', 201)");
        // 201 is linked to system 2 itself, the other objects of product 1 to sub-systems. That is
        // why the tree for reports shows 销售 alone, without 销售子.
        direct("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (101, '11', 1), (102, '21', 1), (103, '21', 2), "
               "(104, '31', 1), (105, '5', 1), (201, '2', 1)");
        // The one right of login 2 is on object 101, which leads to system 11 and through it to
        // its parent 1.
        direct("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 101, '1')");
        // An empty text and a NULL must both mean that there is nothing to manage; login 3
        // administers system 21 alone.
        direct("INSERT INTO TAQ005 (LoginID, HandlerNo, PopeSysAggre) VALUES (2, 'E2', ''), (3, 'E3', '21'), (4, 'E4', NULL)");
        conn = connect(Path::Remote);
    }
    void TearDown() override
    {
        // The frame holds a bare pointer to the connection, so it has to go before the connection,
        // and both before the base class takes the database down.
        frame.reset();
        conn.reset();
        AdoTest::TearDown();
    }

    // Replaces the frame of the call before, which ends any reference still held to it.
    TSystemFoldingFrame& newFrame()
    {
        frame = std::make_unique<TSystemFoldingFrame>();
        frame->SetConnection(conn.get());
        return *frame;
    }

    // The tree as indented names.
    QStringList outline() const
    {
        QStringList out;
        const TNavigateTreeView& tree = *frame->TreeView_System;
        const TTreeNodes& nodes = tree.treeModel()->nodes();
        // A std::function because a plain lambda cannot call itself by name. It writes a node
        // before its children, with two blanks for each level, so 采购订单 under 采购 under the root
        // gets four.
        std::function<void(int, int)> walk = [&](int n, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + tree.Record(n)->Name;
            for (int c : nodes[n].Children) walk(c, depth + 1);
        };
        for (int r : nodes.Roots()) walk(r, 0);
        return out;
    }

    std::unique_ptr<TADOConnection> conn;
    std::unique_ptr<TSystemFoldingFrame> frame;
};

TEST_P(SystemFoldingFrameTest, EachOperatorAndKindGetsItsSystems)
{
    const QString product = QStringLiteral("'1'");
    // In the filters, id = '-1' matches no system here and keeps the condition valid when nothing
    // follows it. After it come the highest systems granted, not every one shown: 1 and 2 without
    // 11 and 21 for the super user, and 21 without its parent for login 3.
    const struct {
        int login;
        int kind;
        QStringList tree;
        const char* filter; // null: not checked
    } cases[] = {
        // The super user: systems holding objects in use, not under a stopped one; a root above two tops.
        {1, TSystemFoldingFrame::AnyObject, {"全部", "  采购", "    采购订单", "  销售", "    销售子"},
         "id = '-1' or (id = '1' and PrdNo = '1') or (id = '2' and PrdNo = '1')"},
        {1, TSystemFoldingFrame::TopSystems, {"全部", "  采购", "  销售"}, nullptr},
        {1, TSystemFoldingFrame::ReportObjects, {"销售"}, "id = '-1' or (id = '2' and PrdNo = '1')"},
        {1, TSystemFoldingFrame::AllProductSystems, {"全部", "  采购", "    采购订单", "  销售", "    销售子", "  库存"}, nullptr},
        // An operator: the systems of the objects he holds a right on.
        {2, TSystemFoldingFrame::MenuObjects, {"采购", "  采购订单"}, ""},
        // Administered systems with their ancestors, or none to manage.
        {3, TSystemFoldingFrame::AnyObject, {"销售", "  销售子"}, "id = '-1' or (id = '21' and PrdNo = '1')"},
        {2, TSystemFoldingFrame::AnyObject, {"没有可管理的系统"}, "id = '-1'"},
        {4, TSystemFoldingFrame::BillObjects, {"没有可管理的系统"}, "id = '-1'"},
    };
    for (const auto& c : cases) {
        // A new frame for each case, since a frame does not read the same product list twice and
        // could show rows from the case before.
        const QString filter = newFrame().LoadSystems(c.login, product, c.kind);
        EXPECT_EQ(outline(), c.tree) << c.login << " kind " << c.kind;
        // A null pointer skips the check, while "" demands an empty filter, as for the menu of
        // login 2.
        if (c.filter) EXPECT_EQ(filter, QString::fromUtf8(c.filter)) << c.login << " kind " << c.kind;
    }
    // A list that names no product (the login's "' '"): the systems of every product.
    const QString any = newFrame().LoadSystems(1, QStringLiteral("' '"), TSystemFoldingFrame::TopSystems);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("全部"), QStringLiteral("  采购"), QStringLiteral("  销售"), QStringLiteral("  其他")}));
    // With no product named the terms lose their PrdNo part, and system 5 of product 2 comes in.
    EXPECT_TRUE(any.contains(u"or (id = '5')") && !any.contains(u"PrdNo")) << any.toStdString();
    newFrame().LoadSystems(1, QStringLiteral("' '"), TSystemFoldingFrame::AllProductSystems);
    // The root, 1, 11, 2, 21, 4 and 5 make seven; 3 is stopped and 31 lies under it.
    EXPECT_EQ(outline().size(), 7) << "every system not under a stopped one";
    // Only the start system's sub-systems.
    newFrame().LoadSystems(1, product, TSystemFoldingFrame::AnyObject, QStringLiteral("1"));
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("全部"), QStringLiteral("  采购订单")})) << "the root counts the tops of all rows";
}

TEST_P(SystemFoldingFrameTest, TheSameProductListIsNotReadAgainAnotherOneIs)
{
    TSystemFoldingFrame& f = newFrame();
    f.LoadSystems(1, QStringLiteral("'1'"), TSystemFoldingFrame::TopSystems);
    // Changes the name behind the frame's back, so the name in the tree tells whether the rows
    // were read again.
    direct("UPDATE TAF201 SET SysName = '采购改' WHERE SysNo = '1'");
    f.LoadSystems(1, QStringLiteral("'1'"), TSystemFoldingFrame::TopSystems);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("全部"), QStringLiteral("  采购"), QStringLiteral("  销售")}));
    // Another list text makes the frame read again: the new name appears, and 其他 from product 2.
    f.LoadSystems(1, QStringLiteral("'1','2'"), TSystemFoldingFrame::TopSystems);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("全部"), QStringLiteral("  采购改"), QStringLiteral("  销售"),
                                      QStringLiteral("  其他")}));
}

TEST_P(SystemFoldingFrameTest, TheObjectsUnderTheChosenSystemsAndTheirCondition)
{
    TSystemFoldingFrame& f = newFrame();
    f.LoadSystems(1, QStringLiteral("'1'"), TSystemFoldingFrame::AnyObject);
    f.TreeView_System->SetValues(QStringLiteral("0"));
    // Six is the number of rows in TAS067, so the root also takes in 104 under the stopped system
    // and 105 of product 2.
    EXPECT_EQ(f.GetChosenObjectNos().split(u',').size(), 6) << "the root: every object";
    EXPECT_EQ(f.GetStoppedObjectNos(), u"103");
    f.TreeView_System->SetValues(QStringLiteral("2"));
    QStringList under = f.GetChosenObjectNos().split(u',');
    // The order of the numbers is not part of the contract, so they are sorted before the
    // comparison.
    under.sort();
    EXPECT_EQ(under, (QStringList{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201")}));
    // The argument 2 narrows 102, 103 and 201 down to the one that comes from TAS051.
    EXPECT_EQ(f.GetObjectNos(2), u"201");
    EXPECT_EQ(f.GetStoppedObjectNos(), u"103");
    const QString condition = f.GetFrameText(QStringLiteral("SysNo"));
    // The condition is run against the table instead of being compared as text, so its wording may
    // change as long as it selects 2 and its sub-system 21.
    auto rows = dataSet(*conn, QStringLiteral("SELECT SysNo FROM TAF201 WHERE ") + condition + QStringLiteral(" ORDER BY SysNo"));
    rows->Open();
    QStringList systems;
    for (rows->First(); !rows->Eof(); rows->Next()) systems << rows->Fields(0).AsString();
    EXPECT_EQ(systems, (QStringList{QStringLiteral("2"), QStringLiteral("21")})) << condition.toStdString();
    f.TreeView_System->SetValues(QStringLiteral("11"));
    EXPECT_EQ(f.GetChosenObjectNos(), u"101");
    // With nothing to report the answer is "0", so a caller must not test for an empty text.
    EXPECT_EQ(f.GetStoppedObjectNos(), u"0") << "nothing stopped under it";
}

// TEST_P bodies run for the parameters their suite is instantiated with; without this line none of
// the tests above would run.
ORVIA_BOTH_BACKENDS(SystemFoldingFrameTest);

} // namespace
