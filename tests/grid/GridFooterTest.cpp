// Footer row: sums follow edits, inserts and deletes; counts and static texts.
#include "GridFixture.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// The four bill lines in a grid with one footer row: sums for Amount and Qty, a count for Name, a
// fixed text for Code and nothing for the other columns. The dataset is declared before the grid,
// so it is created first and destroyed last, and the grid never outlives the data it shows.
struct FooterGrid {
    std::unique_ptr<TDataSet> ds = billLines(fourLines());
    TDBGrid grid;
    TColumn* amount;
    TColumn* qty;
    FooterGrid()
    {
        grid.SetDataSet(ds.get());
        amount = grid.Columns().FindColumnByField("Amount");
        qty = grid.Columns().FindColumnByField("Qty");
        amount->SetFooterValueType(fvtSum);
        // The sum is shown in the column's display format, so 1234.8 reads 1,234.80.
        amount->SetDisplayFormat("#,##0.00");
        qty->SetFooterValueType(fvtSum);
        TColumn* code = grid.Columns().FindColumnByField("Code");
        code->SetFooterValueType(fvtStaticText);
        code->SetFooterText(QStringLiteral("合计:"));
        grid.Columns().FindColumnByField("Name")->SetFooterValueType(fvtCount);
        grid.SetFooterRowCount(1);
        showGrid(grid);
    }
    QString text(const char* field) { return grid.FooterText(*grid.Columns().FindColumnByField(field)); }
};

} // namespace

TEST(GridFooter, SumsSkipNullsAddExactlyAndShowTheColumnFormat)
{
    FooterGrid f;
    // The amounts are currency values parsed from decimal text, so 0.1 and 0.2 add up without
    // binary rounding.
    EXPECT_EQ(f.text("Amount"), QStringLiteral("1,234.80")) << "1234.5 + 0.1 + null + 0.2";
    // 3 + 5 + 1 + 2.
    EXPECT_EQ(f.text("Qty"), QStringLiteral("11"));
    EXPECT_EQ(f.text("Code"), QStringLiteral("合计:"));
    EXPECT_EQ(f.text("Name"), QStringLiteral("4"));
    EXPECT_EQ(f.text("ID"), QString());
    EXPECT_TRUE(f.grid.footerWidget()->isVisible());
}

TEST(GridFooter, ASumFollowsEditsOfTheCurrentRowBeforeAndAfterThePost)
{
    FooterGrid f;
    // Walking the cursor over the rows must not change the sum.
    for (int r = 1; r <= 4; ++r) {
        // Edits are counted through the current row, so a sum that took that row twice or left it
        // out would show at one of the four stops.
        f.ds->SetRecNo(r);
        ASSERT_EQ(f.text("Amount"), QStringLiteral("1,234.80")) << "at row " << r;
    }
    // Row 3 has the null amount, so the whole 100 is added: 1,234.80 becomes 1,334.80.
    f.ds->SetRecNo(3);
    f.ds->Edit();
    f.ds->FieldByName("Amount").SetValue(Variant(*Currency::parse("100")));
    EXPECT_EQ(f.text("Amount"), QStringLiteral("1,334.80")) << "the edited value counts while editing";
    f.ds->Post();
    EXPECT_EQ(f.text("Amount"), QStringLiteral("1,334.80"));
    f.ds->First();
    f.ds->Edit();
    // Counted, this would make 21: 11 less the old 3 plus 13.
    f.ds->FieldByName("Qty").SetValue(Variant(13));
    f.ds->Cancel();
    EXPECT_EQ(f.text("Qty"), QStringLiteral("11")) << "a cancelled edit leaves the sum as it was";
    f.ds->SetRecNo(2);
    EXPECT_EQ(f.text("Amount"), QStringLiteral("1,334.80"));
}

TEST(GridFooter, ASumFollowsInsertsDeletesAndFilters)
{
    FooterGrid f;
    f.ds->Append();
    // Name is a required field, so it is filled before the post. Code and Amount are left unset.
    f.ds->FieldByName("Name").SetAsString(QStringLiteral("钻头"));
    f.ds->FieldByName("Qty").SetValue(Variant(4));
    EXPECT_EQ(f.text("Qty"), QStringLiteral("15")) << "the row being inserted counts";
    f.ds->Post();
    EXPECT_EQ(f.text("Qty"), QStringLiteral("15"));
    EXPECT_EQ(f.text("Name"), QStringLiteral("5"));
    f.ds->First();
    f.ds->Delete();
    // Row 1 takes its 3 and its 1234.5 with it: 15 - 3 is 12, and 0.1 + 0.2 remains as the amount.
    EXPECT_EQ(f.text("Qty"), QStringLiteral("12"));
    EXPECT_EQ(f.text("Amount"), QStringLiteral("0.30"));
    f.ds->SetFilter("Code = 'A'");
    f.ds->SetFiltered(true);
    EXPECT_EQ(f.text("Qty"), QStringLiteral("7")) << "only the rows the dataset shows are summed";
    EXPECT_EQ(f.text("Name"), QStringLiteral("2"));
}
