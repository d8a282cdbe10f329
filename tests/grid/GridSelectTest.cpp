// Row choice and the footer of ticked rows: the chosen keys live apart from
// the dataset, a click in the check column toggles them, and the footer sums
// exactly the ticked rows.
#include "GridFixture.h"

#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Bill lines with a calculated check field and a stored initial mark.
std::unique_ptr<TDataSet> tickableLines(int rows, const std::vector<int>& initiallyMarked = {})
{
    auto ds = std::make_unique<TDataSet>();
    ds->SetName("datasetResult");
    ds->FieldDefs().Add("BlNo", ftString, 20);
    ds->FieldDefs().Add("Amount", ftCurrency);
    ds->FieldDefs().Add("Qty", ftInteger);
    ds->FieldDefs().Add("Init", ftBoolean);
    // A calculated field is not stored, so the records below are appended with four values and
    // none for the mark. It starts hidden, which lets the tests see it being shown and hidden
    // again.
    ds->CreateField("VQResultMark", ftBoolean, 0, fkCalculated).SetVisible(false);
    ds->CreateDataSet();
    for (int i = 1; i <= rows; ++i) {
        const bool marked = std::find(initiallyMarked.begin(), initiallyMarked.end(), i) != initiallyMarked.end();
        // Keys run A01, A02 and so on. Row 3 has a null amount, row 1 has 1234.5 and the others
        // 10, and Qty equals the row's number, so expected sums can be worked out from the keys.
        ds->AppendRecord({Variant(QString("A%1").arg(i, 2, 10, QChar('0'))),
                          i == 3 ? Variant::null() : Variant(*Currency::parse(i == 1 ? "1234.5" : "10")),
                          Variant(i), Variant(marked)});
    }
    ds->First();
    return ds;
}

// The dataset, its grid and the tick choice, declared in the order they depend on each other.
// Destruction runs backwards, so the choice goes before its grid and the grid before its dataset.
struct TickGrid {
    std::unique_ptr<TDataSet> ds;
    TDBGrid grid;
    std::unique_ptr<TGridSelect> ticks;
    std::vector<QStringList> changes;
    explicit TickGrid(int rows = 6, const QString& init = {}, const std::vector<int>& marked = {})
        : ds(tickableLines(rows, marked))
    {
        grid.SetDataSet(ds.get());
        ticks = std::make_unique<TGridSelect>(&grid, "VQResultMark", "BlNo", init);
        // The columns are built after the choice has made the check field visible; built earlier,
        // they would lack the check column.
        grid.Columns().RebuildFromFields(*ds);
        ticks->Checkable = true;
        // Hooked up after construction, so changes holds only what a test does and not the initial
        // marks. Each entry is the full key list after that change.
        ticks->OnChange = [this](const QStringList& keys) { changes.push_back(keys); };
        showGrid(grid, 600);
    }
    // A real mouse click in the middle of a cell, so the whole way from the view to the handlers
    // is tested. Rows count from 0, and the cell has to lie inside the visible part of the grid.
    void click(int row, const char* field)
    {
        const QModelIndex cell = grid.gridModel()->index(row, modelColumn(grid, field));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QApplication::processEvents();
    }
    // Asks the model what the check box shows, which is separate from the key list IsSelected
    // looks in.
    bool shownTicked(int row)
    {
        return grid.gridModel()->index(row, modelColumn(grid, "VQResultMark")).data(Qt::CheckStateRole).toInt() ==
               Qt::Checked;
    }
};

} // namespace

TEST(GridSelect, ClicksInTheCheckColumnToggleTheRowAndTellEveryChange)
{
    TickGrid t;
    EXPECT_EQ(t.ticks->SelectedCount(), 0);
    EXPECT_TRUE(t.ds->FieldByName("VQResultMark").Visible()) << "the check field is shown while ticking";

    // Row 2 is the third record, with the key A03.
    t.click(2, "VQResultMark");
    EXPECT_TRUE(t.ticks->IsSelected(Variant("A03")));
    EXPECT_TRUE(t.shownTicked(2));
    EXPECT_FALSE(t.shownTicked(1));
    const QImage shot = t.grid.viewport()->grab().toImage();
    const QRect qty = t.grid.visualRect(t.grid.gridModel()->index(2, modelColumn(t.grid, "Qty")));
    // The pixel is taken from Qty, 3 in from the corner and so off the grid lines, to show that
    // the colour covers more than the check cell.
    EXPECT_EQ(shot.pixelColor(qty.left() + 3, qty.top() + 3), TGridSelect::chosenColor()) << "a chosen row is greyed";

    t.click(2, "VQResultMark");
    EXPECT_EQ(t.ticks->SelectedCount(), 0);
    EXPECT_FALSE(t.shownTicked(2));
    ASSERT_EQ(t.changes.size(), 2u);
    EXPECT_EQ(t.changes[0], QStringList{"A03"});
    EXPECT_TRUE(t.changes[1].isEmpty());

    t.click(4, "Qty");
    EXPECT_EQ(t.ticks->SelectedCount(), 0) << "another column changes nothing";
    t.ticks->Checkable = false;
    t.click(4, "VQResultMark");
    EXPECT_EQ(t.ticks->SelectedCount(), 0) << "nor does a click while ticking is off";
    EXPECT_EQ(t.changes.size(), 2u);
}

TEST(GridSelect, KeysAreASetHandedOutInTheOrderChosenAndSurviveSortingButNotReopening)
{
    TickGrid t(12);
    t.ticks->Select(Variant("A05"));
    t.ticks->Select(Variant("A02"));
    t.ticks->Select(Variant("A05"));
    EXPECT_EQ(t.ticks->SelectedCount(), 2) << "choosing a chosen key again changes nothing";
    t.ticks->Select(Variant("ZZ"));
    EXPECT_EQ(t.ticks->SelectedCount(), 2) << "a key no record has is not chosen";
    EXPECT_EQ(t.changes.size(), 2u) << "only real changes are told";
    // The two arguments are put around each key, and A05 comes first because it was chosen first.
    EXPECT_EQ(t.ticks->GetSelectedText("'", "'"), "'A05','A02'");

    t.ds->SetSort("Qty DESC");
    EXPECT_TRUE(t.ticks->IsSelected(Variant("A02")));
    // A02 has Qty 2. Sorted downwards among 12 rows it lands at position 11, which is row 10
    // counted from 0.
    EXPECT_TRUE(t.shownTicked(12 - 2)) << "the mark follows the row to its new place";

    t.ticks->Unselect(Variant("A05"));
    EXPECT_EQ(t.ticks->GetSelectedText(), "A02");

    t.ticks->MaxCount = 5;
    // A02 was chosen before and is missing afterwards, so SelectAll replaces the old choice and
    // does not fill it up to 5.
    t.ticks->SelectAll();
    EXPECT_EQ(t.ticks->SelectedCount(), 5);
    EXPECT_EQ(t.ticks->GetSelectedText(), "A12,A11,A10,A09,A08") << "the first 5 rows in the dataset's order";

    // The same records are opened again, so the choice can only be emptied by the reopening, not
    // by other data.
    const auto rows = t.ds->RecordsetPtr();
    t.ds->Close();
    t.ds->OpenOnRecordset(rows);
    EXPECT_EQ(t.ticks->SelectedCount(), 0) << "reopening resets the choice";
}

TEST(GridSelect, TextsKeysAndInitialMarks)
{
    TickGrid t(6, "Init", {2, 4});
    EXPECT_EQ(t.ticks->GetSelectedText(), "A02,A04") << "the rows marked at the start";
    t.ticks->UnselectAll();
    // AddKeyList takes keys that no record has, which Select refuses. In the text a key with a
    // blank or a quote is put in quotes, with an inner quote doubled.
    t.ticks->AddKeyList({"x y", "a\"b", "A01", "a01"});
    EXPECT_EQ(t.ticks->GetSelectedText(), "\"x y\",\"a\"\"b\",A01")
        << "quoted where needed; a key differing only in case is not added twice";
    t.ticks->DropMissingKeys();
    EXPECT_EQ(t.ticks->GetSelectedText(), "A01");
    t.ticks->AddKeyList({"A03", "gone"});
    // Starts the cursor away from row 3, so its place afterwards shows that the keys were looked
    // up by moving it.
    t.ds->SetRecNo(6);
    t.ticks->DropUnlocatedKeys();
    EXPECT_EQ(t.ticks->GetSelectedText(), "A01,A03");
    EXPECT_EQ(t.ds->RecNo(), 3) << "the cursor ends on the last key found";
    // Goes back to the rows marked in the Init field and discards what was chosen since.
    t.ticks->ResetChoice();
    EXPECT_EQ(t.ticks->GetSelectedText(), "A02,A04");
    t.ticks->SelectKeys({"A06", "A05", "nothing"});
    // SelectKeys adds to the present choice in the order given and passes over a key without a
    // record.
    EXPECT_EQ(t.ticks->GetSelectedText(), "A02,A04,A06,A05");
}

TEST(GridSelect, DeletingTheChosenRowsRemovesTheLastTwoToo)
{
    TickGrid t(6);
    // Chosen against the row order and with both rows at the end, where a deletion leaves no next
    // row to move on to. Three of six rows must remain.
    for (const char* key : {"A06", "A05", "A02"})
        t.ticks->Select(Variant(key));
    t.ticks->DeleteChosenRows();
    EXPECT_EQ(t.ds->RecordCount(), 3);
    std::vector<QString> left;
    for (int r = 0; r < t.ds->RecordCount(); ++r)
        left.push_back(t.ds->ValueAt(r, 0).toString());
    EXPECT_EQ(left, (std::vector<QString>{"A01", "A03", "A04"}));
}

TEST(GridSelect, FreeingTheChoiceGivesTheGridItsHandlersBack)
{
    auto ds = tickableLines(3);
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    int clicks = 0;
    grid.OnCellClick = [&](TColumn&) { ++clicks; };
    {
        TGridSelect ticks(&grid, "VQResultMark", "BlNo");
        ticks.Checkable = true;
        grid.Columns().RebuildFromFields(*ds);
        showGrid(grid);
        const QModelIndex cell = grid.gridModel()->index(0, modelColumn(grid, "VQResultMark"));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        EXPECT_EQ(ticks.SelectedCount(), 1);
        EXPECT_EQ(clicks, 1) << "the form's own handler still runs";
    }
    EXPECT_FALSE(ds->FieldByName("VQResultMark").Visible()) << "the check field's visibility comes back";
    // Calls whatever handler the grid has now. The count rises from 1 to 2, so it is the form's
    // own again and the destroyed choice is not touched.
    grid.OnCellClick(grid.Columns()[0]);
    EXPECT_EQ(clicks, 2);
}

// --- the footer of ticked rows ---------------------------------------------------------

TEST(GridTickedFooter, TheTickedRowsAreSummedExactlySkippingNulls)
{
    TickGrid t(6);
    TVQGridEhFooter footer(&t.grid);
    footer.AddFields("BlNo", fvtStaticText);
    footer.AddFields("Amount,Qty", fvtSum);
    footer.ShowFooter();
    footer.SetFooterText("BlNo", "合计:");
    // The types and the text are collected first and reach the grid's columns here.
    footer.ApplyFooterTypes();
    auto text = [&](const char* f) { return t.grid.FooterText(*t.grid.Columns().FindColumnByField(f)); };
    // 1 + 2 + 3 + 4 + 5 + 6.
    EXPECT_EQ(text("Qty"), "21") << "all rows, by the grid's own sums";

    // Neither the first row nor a ticked one, so a cursor left behind by the summing would be
    // noticed.
    t.ds->SetRecNo(5);
    for (const char* key : {"A01", "A03"})
        t.ticks->Select(Variant(key));
    // The ticked rows are handed over as the text of their keys, here A01,A03, with the field to
    // find them by.
    footer.CalcFooters(t.ticks->GetSelectedText(), "BlNo");
    EXPECT_EQ(text("Amount"), "1,234.50") << "row 3's null amount is skipped";
    // Rows 1 and 3 have quantities 1 and 3. The null amount of row 3 does not keep its quantity
    // out.
    EXPECT_EQ(text("Qty"), "4");
    EXPECT_EQ(text("BlNo"), "合计:") << "the label keeps its text";
    EXPECT_EQ(t.ds->RecNo(), 5) << "the cursor stays";

    footer.CalcFooters(QString(), "BlNo");
    // 1234.5 plus 10 for each of rows 2, 4, 5 and 6; row 3 is null.
    EXPECT_EQ(text("Amount"), "1,274.50") << "an empty key list sums every row";
}

TEST(GridTickedFooter, AListedFieldThatGoesHiddenIsDroppedForGood)
{
    TickGrid t(4);
    TVQGridEhFooter footer(&t.grid);
    // The empty entry between the two commas is passed over. Gone is taken in unchecked and leaves
    // only when the types are applied.
    footer.AddFields("Amount,Qty,,Gone", fvtSum);
    EXPECT_EQ(footer.Fields(), (std::vector<QString>{"Amount", "Qty", "Gone"}));
    footer.ApplyFooterTypes();
    EXPECT_EQ(footer.Fields(), (std::vector<QString>{"Amount", "Qty"})) << "a field the dataset lacks goes";
    t.ds->FieldByName("Qty").SetVisible(false);
    footer.ApplyFooterTypes();
    // Visible again, but the list was already cut by the apply before, so Qty gets no footer until
    // it is added anew.
    t.ds->FieldByName("Qty").SetVisible(true);
    footer.ApplyFooterTypes();
    EXPECT_EQ(footer.Fields(), (std::vector<QString>{"Amount"}));
}
