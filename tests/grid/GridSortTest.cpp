// Title clicks sort the dataset itself: the grid, RecNo and the markers agree.
#include "GridFixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Clicks column titles as a user would and checks that the dataset itself is reordered, with grid
// and cursor following. A click is sent to the title found by field name, the events it causes are
// processed, and then the dataset's sort text and row order are compared with the grid's rows. A
// grid that sorted just its own view would fail, since both sides must give the same IDs. Clicks
// build on the sort left by earlier ones, so their order matters.
void clickTitle(TDBGrid& grid, const char* field, Qt::KeyboardModifiers modifiers = {})
{
    TGridTitleHeader* header = grid.titleHeader();
    const int c = modelColumn(grid, field);
    // The middle of the section stays clear of its borders, where a press would drag the width: a
    // title at 100 that is 60 wide is clicked at x 130.
    const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    QApplication::processEvents();
}

std::vector<int> idsShown(TDBGrid& grid)
{
    std::vector<int> out;
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        out.push_back(grid.gridModel()->cellText(r, modelColumn(grid, "ID")).toInt());
    return out;
}

} // namespace

TEST(GridSort, TwoTitleClicksWithShiftSortTheDatasetByBothColumns)
{
    auto ds = billLines(fourLines()); // Code B,A,B,A; Qty 3,5,1,2
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    ds->SetRecNo(3); // ID 3

    clickTitle(grid, "Code");
    clickTitle(grid, "Qty", Qt::ShiftModifier);

    EXPECT_EQ(ds->Sort(), QStringLiteral("Code ASC,Qty ASC"));
    // Code A has Qty 5 (ID 2) and 2 (ID 4), B has 3 (ID 1) and 1 (ID 3), so ascending Qty within
    // each code gives 4, 2, 3, 1.
    const std::vector<int> expected{4, 2, 3, 1};
    EXPECT_EQ(idsInOrder(*ds), expected);
    EXPECT_EQ(idsShown(grid), expected) << "the grid shows the dataset's order";
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 3) << "the cursor stays on its row";
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    // Both SortMarker calls write to this one variable, so it is checked after each.
    int order = 0;
    EXPECT_EQ(grid.SortMarker(*grid.Columns().FindColumnByField("Code"), &order), 1);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(grid.SortMarker(*grid.Columns().FindColumnByField("Qty"), &order), 1);
    EXPECT_EQ(order, 2);

    // Shift on a sorted column turns its direction; a plain click sorts by one column again.
    clickTitle(grid, "Qty", Qt::ShiftModifier);
    EXPECT_EQ(ds->Sort(), QStringLiteral("Code ASC,Qty DESC"));
    EXPECT_EQ(idsShown(grid), (std::vector<int>{2, 4, 1, 3}));
    clickTitle(grid, "Qty");
    EXPECT_EQ(ds->Sort(), QStringLiteral("Qty ASC"));
    clickTitle(grid, "Qty");
    EXPECT_EQ(ds->Sort(), QStringLiteral("Qty DESC"));
    EXPECT_EQ(idsShown(grid), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(grid.SortMarker(*grid.Columns().FindColumnByField("Code")), 0);
}

TEST(GridSort, TitlesOfCalculatedColumnsDoNotSort)
{
    auto ds = billLines(fourLines());
    ds->Close();
    ds->CreateField("Total", ftCurrency, 0, fkCalculated);
    ds->CreateDataSet();
    ds->AppendRecord({Variant(1), Variant("B"), Variant("x"), Variant::null(), Variant(1), Variant::null()});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid, 800);
    int titleClicks = 0;
    grid.OnTitleClick = [&](TColumn&) { ++titleClicks; };
    clickTitle(grid, "Total");
    EXPECT_EQ(ds->Sort(), QString());
    EXPECT_EQ(titleClicks, 1) << "the form still hears the click";
}
