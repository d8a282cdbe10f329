// Purchase classes: products assigned to a class (each to one at most) and
// taken out, the duty men replaced as chosen (keys as values, a quote in one
// changes nothing else), and a class's delete, once confirmed, taking its
// assignments in the same delete.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/purchase/TTAF086Form.h"
#include "modules/products/purchase/TTAF086Rule.h"

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class PurchaseClassesTest : public ProductsTest {};

TEST_P(PurchaseClassesTest, ProductsAndDutyMenAreAssignedAndGoWithTheirClass)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('K1', '电器', 'DQ'), ('K2', '日用', 'RY')"));
    auto form = make<TTAF086Form>();
    TTAF086Rule& rule = *form->rule();
    rule.AssignProducts({QStringLiteral("P1"), QStringLiteral("P2")}, QStringLiteral("K1"));
    rule.AssignProducts({QStringLiteral("P2")}, QStringLiteral("K2"));
    EXPECT_EQ(text(QStringLiteral("SELECT StockClsNo FROM TAF088 WHERE PrdWithinNo = 'P2'")), QStringLiteral("K2")) << "one class per product";
    rule.UnassignProducts({QStringLiteral("P1"), QStringLiteral("P2")}, QStringLiteral("K2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088")), 1);
    form->LoadProducts(QStringLiteral("-2"));
    EXPECT_EQ(form->DataSetTAF068.RecordCount(), 1) << "P2 is unclassified again";

    const QString a = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074")), b = text(QStringLiteral("SELECT MAX(EmpNo) FROM TAF074"));
    rule.SetClassDutyMen({a, b, QStringLiteral("x') OR ('1'='1")}, QStringLiteral("K1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = 'K1'")), a == b ? 1 : 2);
    rule.SetClassDutyMen({b}, QStringLiteral("K1"));
    EXPECT_EQ(text(QStringLiteral("SELECT DutyManNo FROM TAF087 WHERE StockClsNo = 'K1'")), b);

    // K1 holds P1 and a duty man: confirmed, the class and both go together.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "StockClsNo", "K1", {IDOK, IDOK}).contains(QStringLiteral("继续吗？")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF086 WHERE StockClsNo = 'K1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = 'K1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088 WHERE StockClsNo = 'K1'")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseClassesTest);
