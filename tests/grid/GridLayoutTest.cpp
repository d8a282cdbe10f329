// Per-operator layouts: saved order, widths and visibility come back for the
// operator who saved them; others get operator "0"'s layout or the designed one.
#include "GridFixture.h"

#include "platform/ui/grid/GridLayout.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Reads the columns from the grid's model, in display order. Hidden columns are not among them, so
// one list checks order and visibility together.
QStringList shownFields(TDBGrid& grid)
{
    QStringList out;
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        out << grid.gridModel()->column(c)->FieldName();
    return out;
}

const QString form = QStringLiteral("TTBC001Form");
// The same name billLines gives its dataset. SaveWwGridLayout stores its rows under that name too,
// as the test of the form routines reads them back.
const QString gridName = QStringLiteral("datasetDetail");

// The operator's changes: Amount first, Name wider, Code hidden.
void rearrange(TDBGrid& grid)
{
    // The other columns move up behind it, which gives Amount, ID, Code, Name, Qty, BillDate
    // before Code is hidden.
    grid.Columns().FindColumnByField("Amount")->SetIndex(0);
    grid.Columns().FindColumnByField("Name")->SetWidth(150);
    grid.Columns().FindColumnByField("Code")->SetVisible(false);
    // The Tag belongs to the dataset's field and not to the grid's column, so it outlives the grid
    // it was set through.
    grid.Columns().FindColumnByField("Qty")->Field()->SetTag(7);
}

} // namespace

TEST(GridLayout, ASavedLayoutComesBackForThatOperatorOnly)
{
    auto ds = billLines(fourLines());
    TMemoryGridLayoutStore store;
    {
        // This grid is gone at the end of the block, so the next one can get the arrangement only
        // from the store.
        TDBGrid grid;
        grid.SetDataSet(ds.get());
        rearrange(grid);
        saveGridLayout(grid, store, "7", form, gridName);
    }
    // The dataset is shared by both grids and would still carry the 7. Clearing it makes the later
    // check prove that loading sets the Tag.
    ds->FieldByName("Qty").SetTag(0);

    TDBGrid grid;
    grid.SetDataSet(ds.get());
    const QStringList designed = shownFields(grid);
    const int designedWidth = grid.Columns().FindColumnByField("Name")->Width();
    EXPECT_FALSE(loadGridLayout(grid, store, "8", form, gridName)) << "no rows for operator 8, no default";
    EXPECT_EQ(shownFields(grid), designed);

    int resets = 0;
    // Connected after SetDataSet, so resets from attaching the dataset are not counted.
    QObject::connect(grid.gridModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    ASSERT_TRUE(loadGridLayout(grid, store, "7", form, gridName));
    EXPECT_EQ(resets, 1) << "the grid shows the whole layout at once";
    EXPECT_EQ(shownFields(grid), (QStringList{"Amount", "ID", "Name", "Qty", "BillDate"}));
    EXPECT_EQ(grid.Columns().FindColumnByField("Name")->Width(), 150);
    // The width is checked twice, in the column object and in the view, because the view holds a
    // width of its own that has to follow.
    EXPECT_EQ(grid.columnWidth(grid.gridModel()->modelColumnOf(grid.Columns().FindColumnByField("Name"))), 150)
        << "the view shows the restored width";
    EXPECT_EQ(ds->FieldByName("Qty").Tag(), 7) << "the field's Tag travels with the layout";

    TDBGrid other;
    other.SetDataSet(ds.get());
    EXPECT_FALSE(loadGridLayout(other, store, "8", form, gridName));
    // The first grid now shows Name at 150. A new grid on the same dataset still starts with the
    // designed width, so loading changed that one grid only.
    EXPECT_EQ(other.Columns().FindColumnByField("Name")->Width(), designedWidth);
    EXPECT_FALSE(loadGridLayout(other, store, "7", "TOtherForm", gridName)) << "layouts are per form";
}

TEST(GridLayout, TheFormRoutinesSaveTheLayoutAndShowAGridAlone)
{
    auto ds = billLines(fourLines());
    QWidget form;
    // The object name is the form's key in the store, and the rows are loaded by it below.
    form.setObjectName("TTBC001Form");
    auto* page = new QWidget(&form);
    auto* grid = new TDBGrid(page);
    auto* other = new TDBGrid(page);
    auto* label = new QWidget(page);
    grid->SetDataSet(ds.get());
    grid->Columns().FindColumnByField("Code")->SetVisible(false);
    TMemoryGridLayoutStore store;
    SaveWwGridLayout(form, *grid, store, "7");
    const auto rows = store.load("7", "TTBC001Form", "datasetDetail");
    ASSERT_FALSE(rows.empty());
    // A hidden column is still saved, as a row with ListIf false. Left out, it would count as
    // unsaved and come back visible.
    EXPECT_FALSE(std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.FieldName == "Code"; })->ListIf);

    // A widget counts as visible only when its parents are shown. Without this the label check
    // would pass for nothing and the grid checks would fail.
    form.show();
    HideNonGridSiblings(*grid);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(other->isVisible()) << "other grids keep their visibility";
}

TEST(GridLayout, OperatorsWithoutRowsGetTheDefaultOperatorsLayout)
{
    auto ds = billLines(fourLines());
    TMemoryGridLayoutStore store;
    // In each row the fourth value is ColWidth and the fifth the width in pixels. Gone is a field
    // the dataset lacks, and Code is saved as hidden.
    store.save("0", form, gridName,
               {{"Qty", 0, true, 0, 60}, {"Gone", 1, true, 0, 70}, {"Name", 2, true, 0, 90}, {"Code", 3, false}});

    TDBGrid grid;
    grid.SetDataSet(ds.get());
    // The store has nothing for operator 9, so the rows of operator 0 are used and the call still
    // reports success.
    ASSERT_TRUE(loadGridLayout(grid, store, "9", form, gridName));
    // A saved field the grid no longer has takes no position; unsaved columns follow.
    EXPECT_EQ(shownFields(grid), (QStringList{"Qty", "Name", "ID", "Amount", "BillDate"}));
    EXPECT_EQ(grid.Columns().FindColumnByField("Qty")->Width(), 60);

    // Operator 9 saves his own: the default stays as it was.
    grid.Columns().FindColumnByField("Qty")->SetVisible(false);
    // The grid was arranged from operator 0's rows, yet it is stored under 9 alone.
    saveGridLayout(grid, store, "9", form, gridName);
    EXPECT_EQ(store.load("0", form, gridName).size(), 4u);
    TDBGrid again;
    again.SetDataSet(ds.get());
    ASSERT_TRUE(loadGridLayout(again, store, "9", form, gridName));
    EXPECT_FALSE(shownFields(again).contains("Qty"));
    TDBGrid fresh;
    fresh.SetDataSet(ds.get());
    // Operator 10 has no rows either and still sees Qty, so hiding it for 9 did not reach the
    // default.
    ASSERT_TRUE(loadGridLayout(fresh, store, "10", form, gridName));
    EXPECT_TRUE(shownFields(fresh).contains("Qty"));
}

TEST(GridLayout, SavingKeepsRowsOfGoneFieldsHiddenAndSkipsUnnamedColumns)
{
    auto ds = billLines(fourLines());
    TMemoryGridLayoutStore store;
    // Gone goes in as a shown field at position 0. After the save it must still be there with its
    // ColWidth of 3, but with ListIf false.
    store.save("7", form, gridName, {{"Gone", 0, true, 3, 40}});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    grid.Columns().FindColumnByField("Code")->SetTag(-1); // left out of layouts
    grid.Columns().Add(); // a column without field
    saveGridLayout(grid, store, "7", form, gridName);
    const auto rows = store.load("7", form, gridName);
    QStringList names;
    for (const auto& r : rows)
        names << r.FieldName;
    // Six columns came from the fields, and Code drops out by its Tag of -1. The added column has
    // no field name to be stored under, so five names follow Gone.
    EXPECT_EQ(names, (QStringList{"Gone", "ID", "Name", "Amount", "Qty", "BillDate"}));
    EXPECT_FALSE(rows[0].ListIf);
    EXPECT_EQ(rows[0].ColWidth, 3);
}
