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
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ'), ('22', '日用', 'RY')"));
    auto form = make<TTAF086Form>();
    TTAF086Rule& rule = *form->rule();
    rule.AssignProducts({QStringLiteral("9001"), QStringLiteral("9002")}, QStringLiteral("21"));
    rule.AssignProducts({QStringLiteral("9002")}, QStringLiteral("22"));
    EXPECT_EQ(text(QStringLiteral("SELECT StockClsNo FROM TAF088 WHERE PrdWithinNo = '9002'")), QStringLiteral("22")) << "one class per product";
    rule.UnassignProducts({QStringLiteral("9001"), QStringLiteral("9002")}, QStringLiteral("22"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088")), 1);
    form->LoadProducts(QStringLiteral("-2"));
    EXPECT_EQ(form->DataSetTAF068.RecordCount(), 1) << "9002 is unclassified again";

    const QString a = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074")), b = text(QStringLiteral("SELECT MAX(EmpNo) FROM TAF074"));
    rule.SetClassDutyMen({a, b, QStringLiteral("x') OR ('1'='1")}, QStringLiteral("21"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21'")), a == b ? 1 : 2);
    rule.SetClassDutyMen({b}, QStringLiteral("21"));
    EXPECT_EQ(text(QStringLiteral("SELECT DutyManNo FROM TAF087 WHERE StockClsNo = '21'")), b);

    // 21 holds 9001 and a duty man: confirmed, the class and both go together.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "StockClsNo", "21", {IDOK, IDOK}).contains(QStringLiteral("继续吗？")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF086 WHERE StockClsNo = '21'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088 WHERE StockClsNo = '21'")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseClassesTest);
