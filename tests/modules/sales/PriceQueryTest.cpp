// The price query window over the demo kinds: each product with its stock,
// and for the current one a row per depot and kind of that depot (or of every
// depot) with every item of the kinds; the products in stock only while the
// box is ticked; opened by its code it asks for the products first and
// closes when none is chosen; a long list loads exactly its products.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/prices/TQueryPrdPriceForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"


#include <QCheckBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Opens the real query form on a handful of stock, cost and planned-price rows written by SetUp.
// The quantities, costs and memo texts asserted in the tests follow from those rows, so an insert
// and its expected values have to change together.
class PriceQueryTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it is
        // checked here; otherwise the statements below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Product 1 in depots 1 and 3, product 2 out of stock, product 16 in depot 3.
        direct(QStringLiteral("DELETE FROM TBC017 WHERE PrdWithinNo IN ('1', '2', '16')"));
        // Product 1 gets 12 + 8 = 20 pieces, at 120 / 12 = 10 in depot 1 and 96 / 8 = 12 in depot
        // 3. Product 2 has a row with quantity 0, so it is the zero and not a missing row that the
        // stock box has to deal with.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('01', '1', '1', 12, 120, 10), ('02', '3', '1', 8, 96, 12), ('01', '1', '2', 0, 0, 0), "
                              "('02', '3', '16', 4, 40, 10)"));
        // Names depot 3 and product 1, the one pair whose price row is expected to carry the memo
        // about missing cost calculation.
        direct(QStringLiteral("INSERT INTO TBC051 (ComNo, DepotNo, PrdNo, Num) VALUES ('02', '3', '1', 1)"));
        direct(QStringLiteral("INSERT INTO TBB018 (BlNo, DepotNo, ChangePriceDt, BlKindNo) VALUES ('JH0001', '1', '2020-01-01', 'TBB018')"));
        // Shares BlNo JH0001 with the header above: the header ties the price to depot 1 and a
        // date, this row ties it to product 1.
        direct(QStringLiteral("INSERT INTO TBB019 (BlNo, RowNo, RowMark, PrdWithinNo, TxPlanPrice) VALUES ('JH0001', 1, 1, '1', 123.45)"));
    }
    // The data module and the product list must be set before Initialize, because a form
    // initialized without products asks for them, as the test on opening by code shows. The caller
    // owns the form, and it is already shown.
    std::unique_ptr<TQueryPrdPriceForm> window(const QStringList& products)
    {
        auto form = std::make_unique<TQueryPrdPriceForm>();
        form->setDataModule(dm.get());
        form->SetProductList(products);
        form->resize(900, 600);
        form->Initialize();
        form->show();
        return form;
    }
    // Walks Prc1 to Prc10 in number order, so the result does not depend on the column order; an
    // absent field is skipped. Visibility changes with the current product, so call it after the
    // Locate it belongs to.
    static QStringList shownItems(TDataSet& rows)
    {
        QStringList shown;
        for (int i = 1; i <= 10; ++i)
            if (TField* f = rows.FindField(QStringLiteral("Prc%1").arg(i)); f && f->Visible()) shown << f->DisplayLabel();
        return shown;
    }
    // Leaves the cursor at the end of the dataset, so a caller must move it again before reading a
    // current row. An empty second field gives a bare slash, as in "1/".
    static QStringList rowsOf(TDataSet& rows, const char* a, const char* b)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QLatin1String(a)).AsString().trimmed() + u'/' + rows.FieldByName(QLatin1String(b)).AsString().trimmed();
        return out;
    }
};

TEST_P(PriceQueryTest, EachProductShowsItsStockAndPerDepotEveryItemOfTheKindsThatApply)
{
    auto form = window({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("16")});
    TDataSet& products = form->MainDataSet;
    EXPECT_EQ(products.RecordCount(), 2) << "the product out of stock hidden";
    form->StockOnly()->setChecked(false);
    // No query is run between the two counts: changing the box alone has to bring product 2 back.
    EXPECT_EQ(products.RecordCount(), 3) << "shown again without reading";
    form->StockOnly()->setChecked(true);
    // Moving the product cursor is what switches the price rows; the checks below read the detail
    // dataset without asking for a reload.
    ASSERT_TRUE(products.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("1"))));
    EXPECT_EQ(products.FieldByName(QStringLiteral("DepotStNum")).AsFloat(), 20);
    EXPECT_FALSE(products.FieldByName(QStringLiteral("CostSum")).Visible());

    TDataSet& prices = form->PriceDetailDataSet;
    // Depot 1 has the general kind 1 and its own kind 3; depot 3 only the general one.
    EXPECT_EQ(rowsOf(prices, "DepotNo", "PrcProjKindNo"), (QStringList{"1/1", "1/3", "3/1"}));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("product-price-query-window")).isEmpty());
    EXPECT_EQ(shownItems(prices), (QStringList{QStringLiteral("价格信息|价格1"), QStringLiteral("价格信息|价格2"), QStringLiteral("价格信息|价格3")}));
    EXPECT_TRUE(prices.FieldByName(QStringLiteral("PrcProjKindName")).Visible());
    EXPECT_EQ(rowsOf(prices, "DepotNo", "Memo"), (QStringList{"1/", "1/", QStringLiteral("3/商品未进行成本计算")}));
    QList<double> costs;
    for (prices.First(); !prices.Eof(); prices.Next()) costs << prices.FieldByName(QStringLiteral("CostPrice")).AsFloat();
    // Depot 1 appears twice because two kinds apply to it, and both rows carry 120 / 12 = 10; the
    // depot 3 row has 96 / 8 = 12.
    EXPECT_EQ(costs, (QList<double>{10, 10, 12})) << "the depot's cost over its stock";
    EXPECT_EQ(form->PlannedPrice(QStringLiteral("1")), 123.45);
    // The inserted planned price belongs to depot 1, so asking for 3 must give an empty optional
    // and not a price of 0.
    EXPECT_EQ(form->PlannedPrice(QStringLiteral("3")), std::nullopt);
    // The cost loop above ran to the end, so the cursor goes back to a depot 1 row, where the
    // planned price is 123.45.
    prices.First();
    EXPECT_EQ(prices.FieldByName(QStringLiteral("TxPlanPrice")).DisplayText(), QStringLiteral("123.45"));
    EXPECT_TRUE(prices.FieldByName(QStringLiteral("TxPlanPrice")).Visible());

    // Product 16: the union of a general kind (Prc1, Prc2) and its depot's kind (Prc1).
    ASSERT_TRUE(products.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("16"))));
    EXPECT_EQ(rowsOf(prices, "DepotNo", "PrcProjKindNo"), (QStringList{"3/2", "3/4"}));
    // Moving from product 1 to product 16 must also hide the third column, which no kind of
    // product 16 uses.
    EXPECT_EQ(shownItems(prices), (QStringList{QStringLiteral("价格信息|价格1"), QStringLiteral("价格信息|价格2")}));

    // The export holds the prices of every loaded product, then the window shows the current one again.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prices.xlsx"));
    // Product 2 has no stock, so the box is cleared to get its row into the export as well.
    form->StockOnly()->setChecked(false);
    form->ActExportExecute(file);
    auto book = TWorkbook::Open(file);
    int dataRows = 0;
    // Counts rows whose first cell is text, leaving out the heading cell and the group titles,
    // which contain a bar. Other text rows could still be counted, which is why the check below is
    // for at least 3 + 1 + 2 = 6.
    for (const auto& row : book->ReadAll(0))
        if (!row.empty() && row[0].kind == SheetCell::Text && row[0].toString() != QStringLiteral("仓库") && !row[0].toString().contains(u'|'))
            ++dataRows;
    EXPECT_GE(dataRows, 6) << "1: three rows, 2: one, 16: two";
    EXPECT_FALSE(prices.FieldByName(QStringLiteral("PrdNm")).Visible()) << "hidden again";
    // Two rows are those of product 16, the product that was current before the export widened the
    // list.
    EXPECT_EQ(rowsOf(prices, "PrdWithinNo", "DepotNo").size(), 2) << "the current product's rows again";
}

TEST_P(PriceQueryTest, ATitleSortsItsDataColumnAndAComputedOneClearsTheSort)
{
    auto form = window({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("16")});
    form->StockOnly()->setChecked(false);
    // Calls the title handler directly instead of sending a mouse click. The ASSERT inside returns
    // from the lambda alone, so a missing column is reported but the test goes on.
    const auto click = [](TDBGrid& grid, const char* name) {
        TColumn* column = grid.Columns().FindColumnByField(QString::fromLatin1(name));
        ASSERT_TRUE(column) << name << " of " << grid.objectName().toStdString();
        grid.OnTitleClick(*column);
    };
    TDataSet& products = form->MainDataSet;
    click(*form->GridTBB030, "PrdNm");
    EXPECT_FALSE(products.Sort().isEmpty());
    TDataSet& prices = form->PriceDetailDataSet;
    click(*form->GridDetail, "DepotName");
    EXPECT_FALSE(prices.Sort().isEmpty());
    // Depends on the DepotName click just before: the sort is set at this point, so an empty one
    // proves that it was cleared.
    click(*form->GridDetail, "TxPlanPrice");
    EXPECT_TRUE(prices.Sort().isEmpty()) << "the planned price is computed";
}

TEST_P(PriceQueryTest, TheColumnChooserArrangesTheProductGridAndSendsItsListInformation)
{
    auto form = window({QStringLiteral("1"), QStringLiteral("2")});
    ShownFieldList rows(*dm);
    // Emptied first, so that the check after the cancelled dialog speaks about this window and not
    // about an earlier sender.
    dm->FieldListSource.clear();
    int asked = 0;
    // Cancelled: nothing is sent.
    form->RunColumnDialog = [&](TDialogFilterColumn&) { return ++asked, int(mrCancel); };
    form->actViewColExecute();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dm->GetFieldListSource().isEmpty());
    // Taken: the product grid's current row is the window's list information.
    form->RunColumnDialog = [&](TDialogFilterColumn&) { return ++asked, int(mrOk); };
    // The counter in the replaced dialog proves that it really ran a second time; without it a
    // command that did nothing could be mistaken for a cancelled one.
    form->actViewColExecute();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dm->GetFieldListSource(), form->objectName());
    EXPECT_EQ(rows.captions.size(), dm->FieldNames.size());
}

TEST_P(PriceQueryTest, OpenedByItsCodeItAsksForProductsAndClosesWithoutThem)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TAF068_6")), &TQueryPrdPriceForm::staticMetaObject);
    const struct {
        const char* name;
        bool confirmed;
        QString message;
    } cases[] = {{"cancelled", false, {}}, {"confirmed without a product", true, QStringLiteral("没有选择商品，请选择要查询价格的商品！")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TQueryPrdPriceForm>();
        form->setDataModule(dm.get());
        // Stands in for the product dialog: an empty list with the case's confirmed flag, so that
        // cancelling and confirming nothing can be told apart.
        form->ChooseProducts = [&] { return TQueryPrdPriceForm::TProductChoice{{}, c.confirmed}; };
        // Cleared per case, since the last box is compared below and one left by the previous case
        // would be taken for this one.
        boxes.requests.clear();
        form->Initialize();
        form->show();
        EXPECT_FALSE(form->MainDataSet.Active());
        // A closed module window frees itself.
        const QPointer<TQueryPrdPriceForm> alive(form.get());
        // The timer closes it at once; a loaded machine may take a while to get there.
        for (int waited = 0; waited < 5000 && !alive.isNull(); waited += 10) QTest::qWait(10);
        EXPECT_TRUE(alive.isNull()) << "closed by the timer";
        // The closed form has already deleted itself, so the unique_ptr must give up its pointer
        // or it would delete it a second time. If the form is still alive, the pointer is kept and
        // destroys it normally.
        if (alive.isNull()) (void)form.release();
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, c.message);
        if (!c.message.isEmpty()) EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("单据处理(8171)"));
    }

    // Chosen products are loaded; a later query without a choice keeps them and the window.
    auto form = std::make_unique<TQueryPrdPriceForm>();
    form->setDataModule(dm.get());
    TQueryPrdPriceForm::TProductChoice next{{QStringLiteral("1")}, true};
    // Captures next by reference, so assigning to next later changes what the following query is
    // given.
    form->ChooseProducts = [&] { return next; };
    form->Initialize();
    form->show();
    EXPECT_EQ(form->MainDataSet.RecordCount(), 1);
    // The same empty but confirmed choice closed the window in the cases above; here a product is
    // already loaded, so window and list must survive it.
    next = {{}, true};
    form->actQueryExecute();
    // Lets the event loop run for a moment, so that a pending close timer would have fired before
    // visibility is checked.
    QTest::qWait(30);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ProductList(), QStringList{QStringLiteral("1")});
    next = {{QStringLiteral("1"), QStringLiteral("16")}, true};
    form->actQueryExecute();
    EXPECT_EQ(form->MainDataSet.RecordCount(), 2);
}

TEST_P(PriceQueryTest, ALongListLoadsExactlyItsProducts)
{
    QStringList listed;
    for (int i = 0; i < 4990; ++i) listed << QStringLiteral("X%1").arg(i);
    // 4990 keys that match nothing plus products 1 to 10 make a list of 5000. A query that gave up
    // on so long a list and read the whole table would return more than 10 rows.
    for (int p = 1; p <= 10; ++p) listed << QString::number(p);
    auto form = window(listed);
    // Product 2 has no stock, so with the box ticked the count would fall short of 10.
    form->StockOnly()->setChecked(false);
    EXPECT_EQ(form->MainDataSet.RecordCount(), 10) << "not every product of the account set";
    EXPECT_TRUE(boxes.requests.isEmpty()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
}

} // namespace

// GoogleTest runs TEST_P bodies only for an instantiated suite, so without this line none of the
// tests above would run.
ORVIA_BOTH_BACKENDS(PriceQueryTest);
