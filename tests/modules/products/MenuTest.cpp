// The "商品仓库" menu of a new account set: each of its entries opens, as a
// click on it does, the form of its object with the object's number, over the
// seeded rows; and the demo rows of the area go into a demo account set.
#include "tests/modules/products/ProductsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/products/ProductsModule.h"
#include "modules/products/categories/TTAF075_1Form.h"
#include "modules/products/classes/TTAF067Form.h"
#include "modules/products/depots/TTAF062Form.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/purchase/TTAF086Form.h"
#include "modules/products/purchase/TTAF091Form.h"
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ProductsMenuTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::products::registerProductsModule();
    }
};

TEST_P(ProductsMenuTest, EveryEntryOfTheMenuOpensTheFormOfItsObject)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '商品仓库'"));
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                       "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                       "WHERE E.CatalogNo = :Cat ORDER BY E.ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    int shown = 0;
    while (!entries->Eof()) {
        const int objectNo = entries->Fields(0).AsString().toInt();
        const QString code = entries->Fields(1).AsString().trimmed();
        SCOPED_TRACE(code.toStdString());
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        auto* opened = qobject_cast<TvqStandardForm*>(widget.get());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->metaObject(), GetBillClass(code));
        opened->show();
        auto* form = qobject_cast<TvqBaseInputForm*>(opened);
        if (!form) {
            // A form of its own SQL (the supplier links) works as the object it was opened as.
            EXPECT_EQ(opened->ObjectNo, objectNo);
            opened->close();
            ++shown;
            entries->Next();
            continue;
        }
        // A code table lists its rows at once; the kits' form starts with an empty kit.
        EXPECT_TRUE(form->datasetResult.Active() || !form->IsCodeTableForm());
        // The form's writes are the operations of the object it was opened as, or of the table's own object.
        EXPECT_GT(form->ObjectNo, 0);
        EXPECT_TRUE(form->ObjectNo == objectNo || dm->GetObjectNoOfBillKind(form->GetBlKindNo()) == form->ObjectNo);
        form->close();
        ++shown;
        entries->Next();
    }
    EXPECT_EQ(shown, 22) << "an entry per object of the area";
}

TEST_P(ProductsMenuTest, ADemoAccountSetGetsTheCatalogueDepotsStockAndKits)
{
    direct(QStringLiteral("DELETE FROM TAF062"));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCode LIKE 'SP%'")), 30);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCode LIKE 'SP%' AND BrdClsNo IS NULL")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT NamePath FROM TAF067 WHERE ClsNo = '111'")), QStringLiteral("/家电/冰箱/双门/"))
        << "a row already there stays as it is";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE DummyDepotMark = 1 AND DepotCode = 'XNK'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF079 WHERE WholePrdNo = 'T1'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC017 WHERE SepDepotStNum < 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VAF092 WHERE StockMatchNo = 'PK1' AND SourceKindNo = 0")), 3)
        << "the purchase kit holds the bought materials of the two-level bill";
}

// Pictures of the product form, the category workbench, the depot form with its
// places and keepers, the purchase classes and a purchase kit taken from a bill
// of materials, over the demo rows.
TEST_P(ProductsMenuTest, Screenshots)
{
    using namespace orvia::modules::products;
    direct(QStringLiteral("DELETE FROM TAF062"));
    // The demo holds the purchase classes and the products in them.
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    auto products = make<TTAF068Form>(1200, 680);
    EXPECT_FALSE(saveScreenshot(products.get(), QStringLiteral("product-form")).isEmpty());
    auto groups = make<TTAF067Form>(1100, 640);
    groups->SelectNode(QStringLiteral("1"));
    EXPECT_FALSE(saveScreenshot(groups.get(), QStringLiteral("class-group-form")).isEmpty());
    auto categories = make<TTAF075_1Form>(1100, 640);
    EXPECT_FALSE(saveScreenshot(categories.get(), QStringLiteral("category-workbench")).isEmpty());
    auto depots = make<TTAF062Form>(1100, 640);
    depots->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QStringLiteral("1")));
    EXPECT_FALSE(saveScreenshot(depots.get(), QStringLiteral("depot-form")).isEmpty());
    auto classes = make<TTAF086Form>(1100, 640);
    classes->SelectClass(QStringLiteral("1"));
    EXPECT_FALSE(saveScreenshot(classes.get(), QStringLiteral("purchase-class-form")).isEmpty());
    auto kits = make<TTAF091Form>(1200, 680);
    ASSERT_TRUE(kits->Action(QStringLiteral("actAppend"))->Execute());
    kits->datasetMaster.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("1")));
    EXPECT_FALSE(saveScreenshot(kits.get(), QStringLiteral("purchase-kit-form")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ProductsMenuTest);
