// Chart grids: the node graph built from rows, spans, the placement of the
// boxes in both orientations, title boxes, maximizing, and the cells over a
// dataset agreeing with its current record.
#include "framework/controls/content/TChartNode.h"
#include "framework/controls/content/TDataGrid.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Screenshot.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Rows of a tree: key, parent key, text, shown flag.
struct TreeRows {
    // The grids keep a pointer to this dataset, so the tests declare their rows before the grid
    // and the dataset outlives it.
    TDataSet data;
    explicit TreeRows(std::initializer_list<std::vector<Variant>> rows)
    {
        data.CreateField("ID", ftString, 10);
        data.CreateField("UP", ftString, 10);
        data.CreateField("Name", ftString, 40);
        data.CreateField("Shown", ftBoolean);
        data.CreateDataSet();
        for (const auto& r : rows)
            data.AppendRecord(r);
        data.First();
    }
};

// Binding only sets properties. Nothing is read until Rebuild, so a test can still change settings
// in between.
void bindTree(TTreeChartGrid& grid, TDataSet& data)
{
    grid.DataSet = &data;
    grid.KeyField = "ID";
    grid.ParentKeyField = "UP";
    grid.DisplayField = "Name";
    grid.IsDisplayField = "Shown";
    // The boxes in most of these tests get no key and count as empty. Without this switch they
    // would stay hidden.
    grid.NullCellVisible = true;
    // Row heights are not fitted, so positions can be worked out from the cells' own heights.
    grid.AutoFitRowHeights = false;
}

} // namespace

TEST(ChartNodes, RowsBecomeNodesOnceWithTheirParents)
{
    // Each row is a special case for finding the parent: 3 names a parent that does not exist, 4
    // comes before its parent 5, which is hidden, and 6 names itself.
    TreeRows rows{{"1", Variant::null(), "总部", true},  {"2", "1", "采购", true},
                  {"3", "9", "无上级", true},            {"4", "5", "隐藏者之下", true},
                  {"5", "1", "隐藏", false},             {"6", "6", "自己的上级", true}};
    TTreeChartData chart;
    chart.KeyField = "ID";
    chart.ParentKeyField = "UP";
    chart.DisplayField = "Name";
    chart.IsDisplayField = "Shown";
    // The field names must be set first, as Load uses them to read the keys, the parents and the
    // shown flag.
    chart.Load(rows.data);
    ASSERT_NE(chart.FindNodeByKey("3"), nullptr);
    EXPECT_EQ(chart.FindNodeByKey("3")->Parents.front(), chart.Root) << "a missing parent hangs under the root";
    ASSERT_NE(chart.FindNodeByKey("5"), nullptr) << "a hidden row comes in as the parent of a shown one";
    EXPECT_EQ(chart.FindNodeByKey("4")->Parents.front(), chart.FindNodeByKey("5"));
    EXPECT_EQ(chart.FindNodeByKey("6")->Parents.front(), chart.Root) << "a row that is its own parent ends";
    EXPECT_EQ(chart.Nodes.size(), 7u) << "the root and six rows, each once";

    // A node of two parents is listed under both.
    TChartData graph;
    TChartNode* a = graph.newNode();
    TChartNode* b = graph.newNode();
    TChartNode* shared = graph.newNode();
    graph.Root->AddChild(a);
    graph.Root->AddChild(b);
    a->AddChild(shared);
    b->AddChild(shared);
    // Adding the same child to the same parent again changes nothing: a still has one child, and
    // the shared node has two parents, not three.
    a->AddChild(shared);
    EXPECT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(shared->ParentCount(), 2);
    // Levels count from 1 at the root, so a and b are on level 2 and their child on level 3. The
    // depth counts the same way.
    EXPECT_EQ(shared->Level(), 3);
    EXPECT_EQ(graph.Root->Depth(), 3);
}

TEST(ChartGrid, ThreeLeavesStackBelowEachOtherBesideAHiddenRoot)
{
    TreeRows rows{{"A", Variant::null(), "甲", true}, {"B", Variant::null(), "乙", true}, {"C", Variant::null(), "丙", true}};
    TTreeChartGrid grid;
    bindTree(grid, rows.data);
    grid.resize(400, 300);
    grid.show();
    grid.Rebuild();
    EXPECT_EQ(grid.RowCount, 3);
    // The root has a cell too, at index 0, so the three rows are cells 1 to 3.
    ASSERT_EQ(grid.CellCount(), 4);
    EXPECT_EQ(grid.RootCell->width(), 0);
    TChartCell* a = grid.GetCell(1);
    TChartCell* b = grid.GetCell(2);
    TChartCell* c = grid.GetCell(3);
    EXPECT_EQ(a->x(), b->x());
    EXPECT_EQ(b->x(), c->x());
    // The root's box is 0 wide, so the first visible column starts right at the left border.
    EXPECT_EQ(a->x(), grid.Leftborder);
    EXPECT_EQ(b->y(), a->y() + a->GetCellHeight() - 1) << "with no row gap neighbours share a frame line";

    grid.RowBorder = 3;
    // Changing the gap moves nothing by itself. ArrangeCells places the existing boxes again, so
    // the pointers taken above stay in use, and the one pixel overlap gives way to a gap of 3.
    grid.ArrangeCells(true);
    EXPECT_EQ(b->y(), a->y() + a->GetCellHeight() + 3);

    // Clicking a box's content makes it current; the dataset follows on request.
    int clicks = 0;
    grid.OnCellClick = [&](TChartCell*) { ++clicks; };
    // The click changes the current box and calls the handler. The dataset moves to record B only
    // when LocateCurrentRecord is called.
    grid.CellClick(b);
    EXPECT_EQ(grid.CurrentCell(), b);
    EXPECT_TRUE(b->Active());
    ASSERT_TRUE(grid.LocateCurrentRecord());
    EXPECT_EQ(rows.data.FieldByName("ID").AsString(), "B");
    // Only one box is active at a time, so clicking c takes the mark from b.
    grid.CellClick(c);
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(clicks, 2);

    // After any rebuild the title boxes are off; empty boxes stay hidden unless asked.
    grid.NullCellVisible = false;
    grid.Rebuild();
    for (TChartCell* cell : grid.Cells())
        EXPECT_TRUE(cell->isHidden()) << "no block has a key";
}

TEST(ChartGrid, AGraphWithoutChildrenArrangesNothing)
{
    // A new graph has a root and nothing under it, so there are no leaves to make rows from.
    TChartData graph;
    TChartGrid grid;
    grid.Root = graph.Root;
    grid.Rebuild();
    EXPECT_EQ(grid.RowCount, 0);
    EXPECT_EQ(grid.CellDefaultHeight, 25) << "arranging stops before sizing";
}

TEST(ChartGrid, TitleRowsMakeGroupTitlesOverTheirLevels)
{
    TDataSet titles;
    titles.CreateField("LayNo", ftInteger);
    titles.CreateField("Title", ftString, 40);
    titles.CreateDataSet();
    // The titles are added out of level order on purpose; the chain below must still run x, y, z.
    // The text before the bar names a group, the text after it the level's own title.
    titles.AppendRecord({2, "A|y"});
    titles.AppendRecord({1, "A|x"});
    titles.AppendRecord({3, "z"});
    TreeRows rows{{"1", Variant::null(), "总部", true}};
    TTreeChartGrid grid;
    bindTree(grid, rows.data);
    grid.TitleDataSet = &titles;
    grid.Rebuild();
    TChartNode* root = grid.Root;
    // The title nodes hang under the same root as the data. The group comes first and the title of
    // level 1 next, so both must exist before they are read by index.
    ASSERT_GE(root->ChildCount(), 2);
    TChartNode* group = root->Children[0];
    TChartNode* x = root->Children[1];
    EXPECT_EQ(group->Text, "A");
    // Levels 1 and 2 both name A and share one group box over two columns. Level 3 has no bar in
    // its text, so z only continues the chain of titles.
    EXPECT_EQ(group->ColSpan, 2) << "A spans the levels x and y";
    EXPECT_EQ(x->Text, "x");
    ASSERT_EQ(x->ChildCount(), 1);
    EXPECT_EQ(x->Children[0]->Text, "y");
    ASSERT_EQ(x->Children[0]->ChildCount(), 1);
    EXPECT_EQ(x->Children[0]->Children[0]->Text, "z");
    EXPECT_EQ(group->ChildCount(), 0) << "z has no group";
    // Data boxes are skipped here, as the rule concerns the titles alone.
    for (TChartCell* c : grid.Cells())
        if (c->Node->Kind == TChartNode::Title)
            EXPECT_FALSE(c->isEnabled()) << "titles are off after a rebuild";
}

TEST(ChartGrid, TwoParentsMakeTheSharedBoxAsHighAsBoth)
{
    TChartData graph;
    TChartNode* a = graph.newNode();
    TChartNode* b = graph.newNode();
    TChartNode* shared = graph.newNode();
    graph.Root->AddChild(a);
    graph.Root->AddChild(b);
    // The shared node is one leaf under two parents, so its box has to reach over the rows of
    // both.
    a->AddChild(shared);
    b->AddChild(shared);
    TChartGrid grid;
    grid.Root = graph.Root;
    grid.AutoFitRowHeights = false;
    grid.RowBorder = 4;
    grid.NullCellVisible = true;
    grid.resize(400, 300);
    grid.Rebuild();
    // Two rows of the default height and the gap of 4 between them.
    EXPECT_EQ(shared->Cell->GetCellHeight(), 2 * grid.CellDefaultHeight + 4);
}

TEST(ChartGrid, AMaximizedBoxHidesTheOthersUntilRestored)
{
    TChartData graph;
    for (int i = 1; i <= 3; ++i) {
        TChartNode* n = graph.newNode();
        // The keys matter here: NullCellVisible is not set, so boxes without a key would be hidden
        // from the start and the checks on hiding would prove nothing.
        n->Key = Variant(i);
        graph.Root->AddChild(n);
    }
    TDataGrid grid;
    grid.Root = graph.Root;
    grid.resize(300, 300);
    grid.show();
    // The cell does not take the node's key by itself in this grid. The handler copies it while
    // Rebuild creates the cells, so it must be set before that.
    grid.OnCreateCell = [](TChartCell* c) { c->Key = c->Node->Key.toString(); };
    grid.Rebuild();
    TChartCell* second = graph.Root->Children[1]->Cell;
    // The place is saved first, because restoring must bring back exactly this rectangle.
    const QRect before = second->geometry();
    // The box fills the view from the left and top borders, 10 pixels less than the viewport each
    // way, and the others are hidden meanwhile.
    second->SetCellMaximized(true);
    EXPECT_EQ(second->geometry(), QRect(grid.Leftborder, grid.Topborder, grid.viewport()->width() - 10,
                                        grid.viewport()->height() - 10));
    EXPECT_TRUE(graph.Root->Children[0]->Cell->isHidden());
    second->SetCellMaximized(false);
    EXPECT_EQ(second->geometry(), before);
    EXPECT_FALSE(graph.Root->Children[0]->Cell->isHidden());
}

TEST(ChartGrid, PortraitTurnsTheLayout)
{
    TChartData graph;
    TChartNode* n = graph.newNode();
    graph.Root->AddChild(n);
    TChartGrid grid;
    grid.Root = graph.Root;
    // Both fits are off so that the sizes do not depend on the window, which would spoil the exact
    // swap of width and height.
    grid.AutoFitRowHeights = false;
    grid.AutoFitColWidths = false;
    grid.NullCellVisible = true;
    grid.Rebuild();
    const int w = n->Cell->GetCellWidth(), h = n->Cell->GetCellHeight();
    // The sizes were read before the turn. No Rebuild follows, so changing the orientation must
    // arrange the boxes again itself.
    grid.SetOrientation(noPortrait);
    EXPECT_EQ(n->Cell->GetCellWidth(), h);
    EXPECT_EQ(n->Cell->GetCellHeight(), w);
}

TEST(Screenshot, ChartGridOfAnOrganisation)
{
    TreeRows rows{{"1", Variant::null(), "总经理室", true}, {"2", "1", "采购部", true}, {"3", "1", "销售部", true},
                  {"4", "3", "华东销售", true},            {"5", "3", "华南销售", true}, {"6", "1", "财务部", true},
                  {"7", "6", "会计", true}};
    TDataSet titles;
    titles.CreateField("LayNo", ftInteger);
    titles.CreateField("Title", ftString, 40);
    titles.CreateDataSet();
    // The first two levels share one group title and the third has none, which puts both kinds of
    // title into the picture.
    titles.AppendRecord({1, "组织|公司"});
    titles.AppendRecord({2, "组织|部门"});
    titles.AppendRecord({3, "科室"});
    TTreeChartGrid grid;
    bindTree(grid, rows.data);
    grid.TitleDataSet = &titles;
    grid.RowBorder = 4;
    grid.CoumlnBorder = 6;
    grid.AutoFitColWidths = true;
    // The two handlers style title and data boxes as Rebuild draws them, so they must be in place
    // before it runs. Titles show a caption only, data boxes their text only.
    grid.OnDrawTitleCell = [](TChartCell* c, const QString& text) {
        c->SetMoreBarVisible(false);
        c->SetMaxButtonVisible(false);
        c->SetBlockType(VQBlockControl::Nothing);
        c->SetCaption(text);
    };
    grid.OnDrawDataCell = [](TChartCell* c, const QString& text) {
        c->SetTitleBarVisible(false);
        c->SetMoreBarVisible(false);
        c->SetText(text);
    };
    grid.resize(520, 260);
    grid.show();
    grid.Rebuild();
    // One box is clicked so that the picture also shows an active one.
    grid.CellClick(grid.GetCell(4));
    // The saved picture is loaded back, and a null image would mean that none could be read.
    EXPECT_FALSE(QImage(saveScreenshot(&grid, "content_chart_grid")).isNull());
}
