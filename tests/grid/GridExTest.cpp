// The grid extension: layouts load once the form has been shown and follow
// the dataset, saves on a moved column and on closing, the current grid, the
// scroll-bar rule, and link columns.
#include "GridFixture.h"

#include "platform/ui/Components.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridEx.h"
#include "platform/ui/grid/GridLayout.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Exercises two helpers attached to a grid: an extension that saves and restores column layouts
// and row heights, and a link object that makes cells of listed fields clickable. Layouts are
// stored under the names of form and dataset, row heights under those of form and grid. The
// extension tests share a fixture whose form starts hidden, because column layouts wait until it
// is shown; a test that needs a saved layout fills the store before that. This function lists the
// fields in shown order, without hidden columns, which is how the tests recognise a layout.
QStringList shownFields(TDBGrid& grid)
{
    QStringList out;
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        out << grid.gridModel()->column(c)->FieldName();
    return out;
}

// The object names set here are part of the store's keys. A second Form therefore finds what a
// first one saved, if both are given the same store.
struct Form {
    QWidget form;
    std::unique_ptr<TDataSet> ds = billLines(fourLines());
    TDBGrid* grid = new TDBGrid(&form);
    TMemoryGridLayoutStore store;
    TInterCurGrid current;
    Form()
    {
        form.setObjectName("TTBC001Form");
        grid->setObjectName("DBGridEh1");
        grid->SetDataSet(ds.get());
        form.resize(640, 300);
        grid->resize(620, 280);
    }
};

} // namespace

TEST(GridEx, TheLayoutAppliesOnceTheFormWasShownAndTheRowHeightAlsoBefore)
{
    Form f;
    // Name comes first and Code is hidden. ID is not listed and follows the listed columns, so
    // Name and ID are the first two shown.
    f.store.save("7", "TTBC001Form", "datasetDetail", {{"Name", 0, true, 0, 0}, {"Code", 1, false, 0, 0}});
    f.store.saveRowHeight("7", "TTBC001Form", "DBGridEh1", 3);
    CreateGridExtensions(&f.form, f.current, f.store, "7");
    TGridEx* ex = FindGridEx(f.grid);
    ASSERT_NE(ex, nullptr);
    const QStringList designed = shownFields(*f.grid);
    ex->LoadLayout();
    EXPECT_EQ(shownFields(*f.grid), designed) << "not before the form was visible";
    // Row heights are stored in steps of 16 pixels, so 3 gives 48. A font that needs more raises
    // the height to its own plus 2.
    EXPECT_EQ(f.grid->RowHeight(), std::max(48, f.grid->fontMetrics().height() + 2)) << "the row height applies";

    f.form.show();
    QApplication::processEvents();
    EXPECT_EQ(shownFields(*f.grid).mid(0, 2), (QStringList{"Name", "ID"})) << "shown: the layout applies";

    // Reopening the dataset reloads it.
    f.grid->Columns().FindColumnByField("Code")->SetVisible(true);
    // The rows are held here across Close, so the dataset can be reopened on the same data.
    const auto rows = f.ds->RecordsetPtr();
    f.ds->Close();
    f.ds->OpenOnRecordset(rows);
    EXPECT_FALSE(f.grid->Columns().FindColumnByField("Code")->Visible());
}

TEST(GridEx, MovingAColumnSavesAndTellsClosingSavesAndTag3KeepsTheDesign)
{
    Form f;
    CreateGridExtensions(&f.form, f.current, f.store, "7");
    int moves = 0;
    FindGridEx(f.grid)->GridMove = [&](TDBGrid& grid) {
        ++moves;
        EXPECT_EQ(&grid, f.grid);
    };
    f.form.show();
    f.grid->Columns().FindColumnByField("Qty")->SetIndex(0);
    // SetIndex changes the collection, and this call stands in for the end of a drag. The
    // arguments 0 and 0 do not describe the move, yet Qty is saved first: the layout is read from
    // the columns.
    f.grid->OnColumnMoved(0, 0);
    EXPECT_EQ(moves, 1);
    ASSERT_FALSE(f.store.load("7", "TTBC001Form", "datasetDetail").empty());
    EXPECT_EQ(effectiveGridLayout(f.store, "7", "TTBC001Form", "datasetDetail").front().FieldName, "Qty");

    f.grid->SetRowHeight(56);
    f.form.close();
    // 56 pixels are 3.5 steps of 16 and are stored as 4.
    EXPECT_EQ(f.store.loadRowHeight("7", "TTBC001Form", "DBGridEh1"), 4) << "closing the form saves";

    Form designed;
    // The tag is set before the extension is created. The store already holds a layout with Qty
    // first for these names, so ID in front shows that it was passed over.
    setTag(designed.grid, -3);
    CreateGridExtensions(&designed.form, designed.current, f.store, "7");
    designed.form.show();
    QApplication::processEvents();
    EXPECT_EQ(shownFields(*designed.grid).front(), "ID") << "a grid tagged -3 keeps its columns";
    EXPECT_EQ(designed.grid->RowHeight(), std::max(64, designed.grid->fontMetrics().height() + 2))
        << "but not its row height";
}

TEST(GridEx, TheExtensionFollowsANewDatasetOnceAndMarksTheCurrentGrid)
{
    Form f;
    auto other = billLines(fourLines());
    // The dataset's name selects the layout, so this one needs a name of its own.
    other->SetName("datasetOther");
    f.store.save("7", "TTBC001Form", "datasetOther", {{"Qty", 0, true, 0, 0}});
    CreateGridExtensions(&f.form, f.current, f.store, "7");
    f.form.show();
    f.grid->SetDataSet(other.get());
    EXPECT_EQ(shownFields(*f.grid).front(), "Qty") << "the new dataset's layout";
    // Qty is moved away from the front. If reopening the old dataset still triggered a load, the
    // saved layout would bring it back there.
    f.grid->Columns().FindColumnByField("Qty")->SetIndex(3);
    const auto oldRows = f.ds->RecordsetPtr();
    f.ds->Close();
    f.ds->OpenOnRecordset(oldRows);
    EXPECT_NE(shownFields(*f.grid).front(), "Qty") << "the old dataset's hooks are gone";

    TDBGrid* second = new TDBGrid(&f.form);
    // Called again for the same form, now that it has a second grid; the first grid already has
    // its extension.
    CreateGridExtensions(&f.form, f.current, f.store, "7");
    // The focus goes to the other grid first, so that returning to the first one is a real change
    // of focus that the extension can notice.
    second->setFocus();
    QApplication::processEvents();
    f.grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.current.GetCurrentGrid(), f.grid);
}

TEST(GridEx, TheVerticalScrollBarShowsOnlyWhenTheRowsDoNotFit)
{
    Form f;
    CreateGridExtensions(&f.form, f.current, f.store, "7");
    TGridEx* ex = FindGridEx(f.grid);
    f.grid->SetRowHeight(19);
    const int title = f.grid->titleHeader()->sizeHint().height();
    // 4 rows, one spare, no footer: 5 steps of 19 and the title.
    f.grid->resize(600, 5 * 19 + title - 1);
    ex->ApplyScrollBarRule();
    EXPECT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // At the exact height the rows fit; the size before was one pixel less. With the footer added
    // below, 6 steps of 19 are needed and the same size is too small again.
    f.grid->resize(600, 5 * 19 + title);
    ex->ApplyScrollBarRule();
    EXPECT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    f.grid->SetFooterRowCount(1);
    ex->ApplyScrollBarRule();
    EXPECT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "the footer takes a row";
}

// --- link columns ------------------------------------------------------------------------

TEST(GridEhLink, WhichCellsAreLinksByMode)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("BlNo", ftString, 20);
    ds->FieldDefs().Add("rcdflg", ftInteger);
    ds->CreateDataSet();
    ds->AppendRecord({Variant("B001"), Variant(100)});
    ds->AppendRecord({Variant("一月小计"), Variant(100)});
    ds->AppendRecord({Variant("期初"), Variant(100)});
    ds->AppendRecord({Variant("B002"), Variant(99)});
    ds->AppendRecord({Variant("小计后"), Variant(100)});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    TGridEhLink links(&grid);
    // The field is listed in lower case but is named BlNo: upper and lower case do not matter.
    links.SetLinkFields("blno");
    TColumn& bl = *grid.Columns().FindColumnByField("BlNo");
    TColumn& flag = *grid.Columns().FindColumnByField("rcdflg");
    struct Case {
        int mode;
        const char* links; // per row
    };
    // Mode 2 links all five rows. Mode 0 drops the fourth, whose rcdflg is 99 and not 100. Mode 1
    // also drops 一月小计 and 期初 by their text, while 小计后 stays a link because 小计 is at its start and
    // not at its end.
    for (const Case c : {Case{2, "11111"}, Case{1, "10001"}, Case{0, "11101"}}) {
        links.Mode = c.mode;
        QString got;
        for (int r = 0; r < ds->RecordCount(); ++r)
            got += links.IsLinkCell(bl, r, ds->DisplayTextAt(r, 0)) ? '1' : '0';
        EXPECT_EQ(got, c.links) << "mode " << c.mode;
    }
    EXPECT_FALSE(links.IsLinkCell(flag, 0, "100")) << "only listed fields";
    EXPECT_FALSE(links.IsLinkCell(bl, 0, "  ")) << "nor empty cells";
}

TEST(GridEhLink, ALinkLeftToItsGridGoesWithItAndOneDeletedFirstGivesTheHookBack)
{
    auto ds = billLines(fourLines());
    auto grid = std::make_unique<TDBGrid>();
    grid->SetDataSet(ds.get());
    int own = 0;
    // Set before the link is created, so the link finds a handler in place that it must put back
    // when it is deleted.
    grid->OnGetCellParams = [&](TCellParams&) { ++own; };
    delete new TGridEhLink(grid.get());
    // Calling an empty std::function would throw, so the test stops here if the handler was not
    // restored.
    ASSERT_TRUE(grid->OnGetCellParams);
    TCellParams params{};
    grid->OnGetCellParams(params);
    EXPECT_EQ(own, 1) << "the grid's own hook is back";

    auto* kept = new TGridEhLink(grid.get());
    kept->SetLinkFields("Code");
    grid.reset(); // the link is a child: it must not write into a grid that is going away
}

TEST(GridEhLink, ADoubleClickOnALinkReportsItWhateverTheCommasOfTheList)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    TGridEhLink links(&grid);
    links.Mode = 2;
    std::vector<int> rows;
    links.OnLinkClick = [&](int, int row, TColumn& column) {
        EXPECT_EQ(column.FieldName(), "Code");
        rows.push_back(row);
    };
    showGrid(grid);
    // Empty entries from stray commas and other fields in the list must not matter. One report per
    // list, each for row 2, gives the three entries expected below.
    for (const char* list : {"Code", ",Code,", "Name,Code"}) {
        links.SetLinkFields(list);
        const QRect cell = grid.visualRect(grid.gridModel()->index(2, modelColumn(grid, "Code")));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 2, 2}));

    const QRect cell = grid.visualRect(grid.gridModel()->index(1, modelColumn(grid, "Code")));
    // A move without a held button is plain hovering; it makes the cell under the mouse the hot
    // one.
    QMouseEvent move(QEvent::MouseMove, cell.center(), grid.viewport()->mapToGlobal(cell.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    EXPECT_EQ(links.HotCell().row(), 1);
    EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
    TCellParams p;
    p.column = grid.Columns().FindColumnByField("Code");
    p.row = 1;
    p.text = "A";
    grid.applyCellParams(p);
    EXPECT_TRUE(p.font.underline());
    EXPECT_EQ(p.textColor, TGridEhLink::hotColor());
    p.row = 0;
    // The colour is cleared so that the check sees what the second call sets and not what is left
    // from the hot row.
    p.textColor = QColor();
    grid.applyCellParams(p);
    EXPECT_EQ(p.textColor, TGridEhLink::linkColor());
}
