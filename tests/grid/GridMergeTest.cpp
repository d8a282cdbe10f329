// Cell merging: runs of equal values become one tall cell, a hierarchy cuts a
// column's runs where the column before it changes.
#include "GridFixture.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/VQUnionGrid.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// The parents decide the number of rows. A missing child becomes an empty string, since value
// returns a default beyond the list's end, so a caller may pass no children at all.
std::unique_ptr<TDataSet> twoColumns(const QStringList& parents, const QStringList& children)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("Parent", ftString, 10);
    ds->FieldDefs().Add("Child", ftString, 10);
    ds->CreateDataSet();
    for (int i = 0; i < parents.size(); ++i)
        ds->AppendRecord({Variant(parents[i]), Variant(children.value(i))});
    ds->First();
    return ds;
}

QString marksOf(const TVQUnionGrid& merge, int column, int rows)
{
    QStringList out;
    // Mark counts rows from 1 but columns from 0.
    for (int r = 1; r <= rows; ++r)
        out << QString::number(merge.Mark(r, column));
    return out.join(',');
}

} // namespace

TEST(GridMerge, RunsOfEqualValuesGetTheirMarks)
{
    // A mark tells a cell's place in its run: 5 opens it, 0 lies inside, 2 closes it, and 7 is a
    // cell on its own. So A,A gives 5,2, then B,B,B gives 5,0,2, and the single C gives 7.
    struct Case {
        QStringList values;
        const char* marks;
    };
    const Case cases[] = {
        {{"A", "A", "B", "B", "B", "C"}, "5,2,5,0,2,7"},
        {{"A"}, "7"},
        {{"A", "B", "C"}, "7,7,7"},
        {{"A", "A", "A", "A"}, "5,0,0,2"},
    };
    for (const Case& c : cases) {
        auto ds = twoColumns(c.values, {});
        TDBGrid grid;
        grid.SetDataSet(ds.get());
        TVQUnionGrid merge(&grid);
        merge.Reset();
        merge.MergeColumns("Parent");
        EXPECT_EQ(marksOf(merge, 0, c.values.size()), c.marks) << c.values.join(',').toStdString();
        // The second column is empty in each row and so equal throughout, yet it stays at 7: only
        // the named columns are merged.
        EXPECT_EQ(marksOf(merge, 1, c.values.size()), QStringList(c.values.size(), "7").join(','))
            << "other columns stay ordinary";
    }
}

TEST(GridMerge, AHierarchyCutsTheChildsRunsWhereTheParentChanges)
{
    auto ds = twoColumns({"X", "X", "X", "Y"}, {"1", "1", "1", "1"});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    TVQUnionGrid merge(&grid);
    merge.Reset();
    merge.MergeHierarchy("Parent,Child");
    EXPECT_EQ(marksOf(merge, 0, 4), "5,0,2,7");
    // The child is 1 in all four rows. The parent changes from X to Y after row 3, so the child's
    // run ends there and row 4 stands alone.
    EXPECT_EQ(marksOf(merge, 1, 4), "5,0,2,7");

    // Sets the marks back to 7, so the second merge does not build on the first.
    merge.Reset();
    merge.MergeColumns("Parent,Child");
    EXPECT_EQ(marksOf(merge, 1, 4), "5,0,0,2") << "merged on its own the child runs through";
}

TEST(GridMerge, OnlyOneColumnAtATimeAndInOrder)
{
    auto ds = twoColumns({"A", "A", "B"}, {"1", "2", "3"});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    TVQUnionGrid merge(&grid);
    merge.Reset();
    RecordingMessagePresenter boxes;
    // Takes the message boxes for the length of the test, so they are recorded and no dialog waits
    // for a click.
    ScopedMessagePresenter scope(&boxes);
    // The arguments are column and row of the first cell, then of the last. This call spans
    // columns 0 and 1, and the next runs backwards from row 3 to row 1. Both are refused with a
    // message and leave the marks alone.
    merge.MergeCells(0, 1, 1, 2);
    merge.MergeCells(0, 3, 0, 1);
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, "只能做单列合并，跨列合并功能暂未实现。");
    EXPECT_EQ(boxes.requests[0].caption, "提示");
    EXPECT_EQ(boxes.requests[1].text, "参数输入错误。");
    EXPECT_EQ(marksOf(merge, 0, 3), "7,7,7");
    // The child values are 1, 2 and 3, so MergeCells joins the given rows without comparing their
    // contents.
    merge.MergeCells(1, 1, 1, 3);
    EXPECT_EQ(marksOf(merge, 1, 3), "5,0,2");
}

TEST(GridMerge, TheMergedLookShowsOnlyWhileActiveAndKeepsTheMarks)
{
    auto ds = twoColumns({"A", "A", "B"}, {"1", "2", "3"});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    int formHook = 0;
    // Set before the merger exists, which has to call this handler along with its own.
    grid.OnGetCellParams = [&](TCellParams&) { ++formHook; };
    // Sends one cell through the grid's cell hooks as for painting and returns the text and the
    // line below it. Rows count from 0 here, unlike in Mark, so row 1 is the last of the A run.
    auto cell = [&](int row) {
        TCellParams p;
        p.column = grid.Columns().FindColumnByField("Parent");
        p.row = row;
        p.text = ds->DisplayTextAt(row, 0);
        grid.applyCellParams(p);
        return std::make_pair(p.text, p.BottomLine);
    };
    {
        TVQUnionGrid merge(&grid);
        merge.Reset();
        merge.MergeColumns("Parent");
        merge.SetActive(true);
        EXPECT_EQ(cell(0), std::make_pair(QString("A"), false)) << "a run's first row: text, no line below";
        EXPECT_EQ(cell(1), std::make_pair(QString(), true)) << "its last row: the closing line only";
        EXPECT_EQ(cell(2), std::make_pair(QString("B"), true));
        EXPECT_GT(formHook, 0) << "the form's own cell handler still runs";
        // Only the look is switched off. The marks stay, so switching it on again needs no new
        // merge.
        merge.SetActive(false);
        EXPECT_EQ(cell(1), std::make_pair(QString("A"), true)) << "all texts and lines again";
        merge.SetActive(true);
        EXPECT_EQ(cell(1), std::make_pair(QString(), true)) << "the marks were kept";
    }
    EXPECT_EQ(cell(1), std::make_pair(QString("A"), true)) << "gone with the merger";
}
