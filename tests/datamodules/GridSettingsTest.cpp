// The operator's grid settings in the account set: row heights (kept with the
// layouts and written when a form closes) and named column schemes (written at
// once), both per operator, read back by the next run.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// These tests save settings from a grid through the layout store of one module and read them back
// through a second module, so the value must have travelled through table TAS068. A row height
// reaches the table when FormClosed is called, whereas a column scheme is there as soon as the
// save returns. Rows are told apart by operator, form mark, table mark and a type number, 15 for
// heights and 19 for schemes. Each test ends with operator E8, who must see nothing of what E7
// saved.
class GridSettingsTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        m_seen->clear();
    }

    // Builds a module as if the operator had logged in, filling LoginInfo by hand. The connection
    // must be open before the loader starts, and the wait ends before the module is handed out, so
    // no test runs beside the loading. LoginID is 7 for everyone; only handlerNo separates the
    // operators.
    std::unique_ptr<TDM> loggedIn(const QString& handlerNo)
    {
        auto dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        dm->LoginInfo.LoginID = 7;
        dm->LoginInfo.HandlerNo = handlerNo;
        TGetDataThread loader(*dm);
        loader.WaitFor();
        EXPECT_EQ(loader.Error(), QString());
        return dm;
    }

    // An in-memory dataset whose field order becomes the starting column order of the grids, which
    // the scheme texts expected below depend on.
    static std::unique_ptr<TDataSet> lines()
    {
        auto ds = std::make_unique<TDataSet>();
        ds->SetName("datasetDetail");
        for (const char* f : {"ROWNO", "PrdNo", "PrdNm", "Num", "Price", "Memo"})
            ds->FieldDefs().Add(f, ftString, 20);
        ds->CreateDataSet();
        return ds;
    }

    // Reads the grid's model rather than its Columns collection, so hidden columns are absent and
    // the order is the one on display.
    static QStringList shown(TDBGrid& grid)
    {
        QStringList out;
        for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
            out << grid.gridModel()->column(c)->FieldName();
        return out;
    }
};

TEST_P(GridSettingsTest, RowHeightsAreKeptInLinesPerOperatorAndComeBackInTheNextRun)
{
    auto ds = lines();
    struct Case {
        int pixels, lines;
    };
    // Heights are stored as lines of 16 pixels, with halves going to the even number: 40 / 16 =
    // 2.5 is kept as 2, 56 / 16 = 3.5 as 4, and 48 is exactly 3.
    for (const Case c : {Case{40, 2}, Case{56, 4}, Case{48, 3}}) {
        auto dm = loggedIn("E7");
        TDBGrid grid;
        grid.SetDataSet(ds.get());
        grid.SetRowHeight(c.pixels);
        saveGridRowHeight(grid, dm->LayoutStore(), "E7", "FrmBill", "datasetDetail");
        // The save above only hands the height to the layout store; without this call the query
        // below would not find the new value.
        dm->FormClosed();
        EXPECT_EQ(scalar("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = 'E7' AND IndividuationType = 15 "
                         "AND FormsMark = 'FrmBill' AND TableMark = 'datasetDetail'")
                      .toString(),
                  QString::number(c.lines))
            << c.pixels << " px";
        dm.reset();

        auto again = loggedIn("E7");
        TDBGrid restored;
        restored.SetDataSet(ds.get());
        ASSERT_TRUE(loadGridRowHeight(restored, again->LayoutStore(), "E7", "FrmBill", "datasetDetail"));
        // The height comes back from the line count, so 40 pixels return as 32, unless the font
        // needs more: the floor is its height plus 2.
        EXPECT_EQ(restored.RowHeight(), std::max(c.lines * 16, restored.fontMetrics().height() + 2));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAS068 WHERE IndividuationType = 15").toInt(), 1)
        << "the operator's row is changed, not added again";

    auto other = loggedIn("E8");
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    // Taken before the load, so that the check afterwards compares with the untouched height.
    const int designed = grid.RowHeight();
    EXPECT_FALSE(loadGridRowHeight(grid, other->LayoutStore(), "E8", "FrmBill", "datasetDetail"));
    EXPECT_EQ(grid.RowHeight(), designed) << "another operator keeps the designed height";
}

TEST_P(GridSettingsTest, ColumnSchemesAreWrittenAtOnceReplacedInPlaceAndAppliedPerOperator)
{
    auto ds = lines();
    auto dm = loggedIn("E7");
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    const QString table = "FrmBillDBGridEh1";
    // Three saves build two schemes. The first hides Memo, the second hides Price as well, and the
    // third, with Memo shown again, replaces the first. In the stored text ';' separates schemes,
    // and each one holds its name, the hidden fields and the shown fields, divided by '|'.
    grid.Columns().FindColumnByField("Memo")->SetVisible(false);
    saveGridColumnScheme(grid, dm->LayoutStore(), "E7", "全部", "FrmBill", table);
    grid.Columns().FindColumnByField("Price")->SetVisible(false);
    saveGridColumnScheme(grid, dm->LayoutStore(), "E7", "简要", "FrmBill", table);
    grid.Columns().FindColumnByField("Memo")->SetVisible(true);
    saveGridColumnScheme(grid, dm->LayoutStore(), "E7", "全部", "FrmBill", table);
    // Nothing waits for the write-back: the row is there now.
    EXPECT_EQ(scalar("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = 'E7' AND IndividuationType = 19 AND "
                     "FormsMark = 'FrmBill' AND TableMark = 'FrmBillDBGridEh1'")
                  .toString(),
              "全部|Price|ROWNO,PrdNo,PrdNm,Num,Memo;简要|Price,Memo|ROWNO,PrdNo,PrdNm,Num")
        << "the scheme saved again keeps its place";
    dm.reset();

    auto again = loggedIn("E7");
    TDBGrid fresh;
    fresh.SetDataSet(ds.get());
    // ROWNO is moved to the last place so that applying the scheme has to bring it back to the
    // front, and two frozen columns are set to show that they survive.
    fresh.Columns().FindColumnByField("ROWNO")->SetIndex(5);
    fresh.SetFrozenCols(2);
    // The widths handler hears of the applied scheme once, with the columns as they end up.
    QList<QStringList> heard;
    // Notes the columns at the moment of each call: a call made halfway through would add an entry
    // with a different list.
    fresh.OnColWidthsChanged = [&](TDBGrid& g) { heard << shown(g); };
    ASSERT_TRUE(applyGridColumnScheme(fresh, again->LayoutStore(), "E7", "简要", "FrmBill", table));
    EXPECT_EQ(shown(fresh), (QStringList{"ROWNO", "PrdNo", "PrdNm", "Num"}))
        << "the system column first, then the shown fields in their order";
    EXPECT_EQ(heard, (QList<QStringList>{{"ROWNO", "PrdNo", "PrdNm", "Num"}}));
    EXPECT_EQ(fresh.FrozenCols(), 2);
    ASSERT_TRUE(fresh.OnColWidthsChanged) << "the handler is back after the scheme";
    EXPECT_EQ(fresh.Columns().FindColumnByField("Memo")->Tag(), 0) << "a side-box field stays in the dialogs";
    EXPECT_FALSE(applyGridColumnScheme(fresh, again->LayoutStore(), "E7", "无此方案", "FrmBill", table));
    EXPECT_EQ(shown(fresh), (QStringList{"ROWNO", "PrdNo", "PrdNm", "Num"})) << "an unknown scheme changes nothing";

    auto other = loggedIn("E8");
    EXPECT_FALSE(applyGridColumnScheme(fresh, other->LayoutStore(), "E8", "简要", "FrmBill", table));
}

ORVIA_BOTH_BACKENDS(GridSettingsTest);

} // namespace
