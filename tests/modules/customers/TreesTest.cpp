// Areas and class trees: a moved area takes its subtree's paths along in one
// transaction, an area a unit in use names is not stopped (the server checks
// the write itself), and a dimension's delete takes its classes and their
// unit links after the operator agrees, or keeps everything.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/areas/TTAD004Form.h"
#include "modules/customers/classes/TClassTreeForms.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TCAUnitTrees.h"
#include "modules/customers/common/TCustomerTreeRule.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Checks how area and class trees select units, and how moving, stopping and deleting tree nodes
// affects the rows that hang on them. The first test works on the tree frame alone, through
// selected() and node(); the other two drive the edit forms and read the tables afterwards.
// Message boxes are answered from a list that is filled before the action that opens them. Units 1
// and 2 and areas 71 and 72 come from the base fixture, and each test inserts what else it needs.
class TreesTest : public CustomersTest {
protected:
    // The units the frame's condition selects, sorted.
    QStringList selected(const TCAUnitTrees& trees)
    {
        // The frame's condition is placed straight after WHERE, with its parameters passed along,
        // so it must be valid SQL even when no tree is current. The table carries the alias VI for
        // the condition's use.
        TSqlCondition q(QStringLiteral("NaviV"));
        const TSqlCondition x = trees.GetUnitCondition();
        q.sql(QStringLiteral("SELECT CAUnitNo FROM TAF071 VI WHERE ")).statement(x.Text(), x.Params()).sql(QStringLiteral(" ORDER BY CAUnitNo"));
        TADODataSet rows;
        OpenSqlCondition(rows, dm->DBConn, q);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.Fields(0).AsString().trimmed();
        return out;
    }
    // Returns the index of the first node with this ID, or -1. Nodes without a record are skipped.
    static int node(const TNavigateTreeView& tree, const QString& id)
    {
        for (int n = 0; n < tree.treeModel()->nodes().Count(); ++n)
            if (const TNaTreeNodeEx* r = tree.Record(n); r && r->ID == id) return n;
        return -1;
    }
};

// The frame narrows units by the current tree: an area with its subareas, "未分类" for units without an area, a
// customer class; each tree keeps its checks while another is current; no current tree selects everything.
TEST_P(TreesTest, TheUnitTreesSelectByTheCurrentTreeAndKeepTheirChecks)
{
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath, StopUseState) VALUES "
                          "('711', '上海', '71', '/71/711/', '/华东/上海/', 1)"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                          "ExteriorUnitAreaNo) VALUES ('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01', '711'), "
                          "('4', 'U4', '丁公司', 1, 1, 1, '2026-01-01', NULL)"));
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '2', '0101')"));
    TCAUnitTrees trees;
    trees.SetConnection(&dm->DBConn);
    // The trees are loaded after the inserts and after the connection is set, so that they contain
    // 711 and 0101. The casts give the braced list a single element type.
    for (TNavigateTreeView* t : {static_cast<TNavigateTreeView*>(trees.AreaTree), static_cast<TNavigateTreeView*>(trees.CustAreaTree),
                                 static_cast<TNavigateTreeView*>(trees.SplAreaTree)})
        t->RefreshTree();
    const QStringList all{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    EXPECT_EQ(selected(trees), all) << "no tree current";
    trees.ActiveTree = trees.AreaTree;
    trees.ShowActiveTree();
    // isVisibleTo asks whether the tree would show if the frame did, so the frame itself need not
    // be on screen.
    EXPECT_FALSE(trees.CustAreaTree->isVisibleTo(&trees));
    EXPECT_EQ(trees.FoldingPanel()->TitleText(), QStringLiteral("地域"));
    EXPECT_EQ(selected(trees), all) << "nothing checked";
    // Unit 3 sits in 711, whose path /71/711/ lies under 71, so checking 71 gives 1 and 3 while
    // checking 711 gives 3 alone.
    const struct {
        const char* area;
        QStringList units;
    } areas[] = {{"71", {"1", "3"}}, {"711", {"3"}}, {"72", {"2"}}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area);
        // Without this the checks would add up: 71 left checked would still bring in unit 1 when
        // 711 is tried.
        trees.AreaTree->ClearChecks();
        const int n = node(*trees.AreaTree, QLatin1String(a.area));
        ASSERT_GE(n, 0);
        trees.AreaTree->SetNodeChecked(n, true);
        EXPECT_EQ(selected(trees), a.units);
    }
    trees.AreaTree->ClearChecks();
    const TTreeNodes& nodes = trees.AreaTree->treeModel()->nodes();
    int unassigned = -1;
    // The node for units without an area is found by its flag, not by an ID; -1 remains if the
    // tree has none.
    for (int n = 0; n < nodes.Count(); ++n)
        if (trees.AreaTree->Record(n) && trees.AreaTree->Record(n)->Unassigned) unassigned = n;
    ASSERT_GE(unassigned, 0);
    trees.AreaTree->SetNodeChecked(unassigned, true);
    EXPECT_EQ(selected(trees), QStringList({"4"}));

    trees.ActiveTree = trees.CustAreaTree;
    trees.ShowActiveTree();
    EXPECT_EQ(trees.FoldingPanel()->TitleText(), QStringLiteral("客户分类"));
    trees.CustAreaTree->SetNodeChecked(node(*trees.CustAreaTree, QStringLiteral("0101")), true);
    EXPECT_EQ(selected(trees), QStringList({"2"}));
    // Setting ActiveTree is enough to change the selection; ShowActiveTree is not called again
    // here.
    trees.ActiveTree = trees.AreaTree;
    EXPECT_EQ(selected(trees), QStringList({"4"})) << "the area tree kept its check";
}

TEST_P(TreesTest, AMovedAreaTakesItsSubtreeAndAStopNamedByAUnitInUseIsRefused)
{
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath, StopUseState) VALUES "
                          "('81', '乙区', '71', '/71/81/', '/华东/乙区/', 1), ('811', '乙一', '81', '/71/81/811/', '/华东/乙区/乙一/', 1), "
                          "('82', '丙区', NULL, '/82/', '/丙区/', 1)"));
    auto form = make<TTAD004Form>();
    form->RebuildTree();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("81")));
    // 81 moves from 71 to 82, so its child 811 goes from /71/81/811/ to /82/81/811/ and its name
    // path now starts with /丙区/. The query below joins both paths, hence the double slash in the
    // expected text.
    form->DropOn(QStringLiteral("82"));
    EXPECT_EQ(form->LastRefusal, QString());
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAD004 WHERE AdminAreaNo = '811'")), QStringLiteral("/82/81/811//丙区/乙区/乙一/"));
    EXPECT_EQ(text(QStringLiteral("SELECT ParentAreaNo FROM TAD004 WHERE AdminAreaNo = '81'")), QStringLiteral("82"));

    // A1 is named by unit 1 in use: the form refuses, and so does the server when the form is bypassed.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    form->Query(QStringLiteral("1=1"));
    // SetStopUse works on the current row. The second call further down locates nothing again and
    // relies on the cursor still being on 71.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AdminAreaNo"), Variant(QStringLiteral("71"))));
    boxes.answers = {IDOK};
    form->SetStopUse();
    EXPECT_TRUE(form->LastRefusal.contains(QStringLiteral("不能停用"))) << form->LastRefusal.toStdString();
    TADOConnection& c = dm->DBConn;
    // This writes the stop directly and queues the server's check in the same operation. The
    // exception leaves the scope without a completed commit, and the count below shows that the
    // update did not stay.
    EXPECT_THROW(
        {
            TOperationScope scope(c, TOperation::OfBill(QStringLiteral("TAD004"), 203, {}));
            bills::execute(c, QStringLiteral("UPDATE TAD004 SET StopUseState = 0 WHERE AdminAreaNo = '71'"));
            queueCustomerCheck(c, QStringLiteral("TAD004"), QStringLiteral("71"), QStringLiteral("SAVE"));
            scope.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAD004 WHERE AdminAreaNo = '71'")), 1);
    // Once the unit is stopped the area stops.
    direct(QStringLiteral("UPDATE TAF071 SET StopUseState = 0 WHERE CAUnitNo = '1'"));
    boxes.answers = {IDOK};
    form->SetStopUse();
    EXPECT_EQ(form->LastRefusal, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAD004 WHERE AdminAreaNo = '71'")), 0);
    // An area a unit names is not deleted.
    EXPECT_FALSE(askCustomerRecord(c, QStringLiteral("TAD004"), QStringLiteral("71"), QStringLiteral("DELETE")).isEmpty());
    // 82 has had 81 beneath it since the move, yet the answer is empty, so a subarea alone does
    // not count against it here.
    EXPECT_TRUE(askCustomerRecord(c, QStringLiteral("TAD004"), QStringLiteral("82"), QStringLiteral("DELETE")).isEmpty());
}

TEST_P(TreesTest, ADimensionsDeleteTakesItsClassesAndLinksOrKeepsAll)
{
    // Dimension 61 has three classes in its subtree and 62 has two. Two of the three links hang
    // under 61, one of them on the middle class 611, so links must be collected at every depth.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, StopUseState) VALUES "
                          "('61', '行业', NULL, '/61/', '/行业/', 1), ('611', '零售', '61', '/61/611/', '/行业/零售/', 1), "
                          "('6111', '超市', '611', '/61/611/6111/', '/行业/零售/超市/', 1), ('62', '规模', NULL, '/62/', '/规模/', 1), "
                          "('621', '大', '62', '/62/621/', '/规模/大/', 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', '1', '6111'), ('2', '2', '611'), ('3', '1', '621')"));
    auto form = make<TTAD011Form>();
    // The cast to a reference throws if the form carries another rule, so the test cannot go on
    // with an unanswered question.
    auto& rule = dynamic_cast<TCustomerTreeRule&>(*form->GetRule());
    // Refusal comes first because it must leave everything in place for the second pass; after
    // agreement there would be no 61 left to locate.
    for (bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        rule.AskDeleteLinks = [agree](const QString&) { return agree; };
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CustClsNo"), Variant(QStringLiteral("61"))));
        // The answers are assigned anew in each pass, so none left over from the refused delete
        // can reach the next one.
        boxes.answers = {IDOK, IDYES, IDOK, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        // Agreement removes 61, 611 and 6111, leaving 2 of 5 classes, and the links to 6111 and
        // 611, leaving 1 of 3.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD011")), agree ? 2 : 5);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010")), agree ? 1 : 3);
    }
    // Customer 1 had links in both dimensions and loses only the one under 61.
    EXPECT_EQ(text(QStringLiteral("SELECT CustClsNo FROM TAD010")), QStringLiteral("621"));
}

} // namespace

ORVIA_BOTH_BACKENDS(TreesTest);
