// The product form and its rule over the seeded account set: the mnemonic
// code unique (a second client's save of the same code refused by the index
// with the same message), the tax rate at most 1.0, the category required
// while products are classified by category, renames logged, deletes that
// take pictures and zero-stock rows with them or are refused whole, and one
// category for a brand and class however many clients ask.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/products/TProductChangeLogDialog.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/products/TTAF068Rule.h"

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class ProductRuleTest : public ProductsTest {
protected:
    QString appendProduct(TTAF068Form& form, const char* name, const char* code, const Variant& taxrate = Variant(0.17))
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "PrdNm", QString::fromUtf8(name));
        type(form, "PrdCode", QString::fromLatin1(code));
        type(form, "MainMeasUnitNo", QStringLiteral("71"));
        type(form, "ClsNo", QStringLiteral("111"));
        type(form, "Taxrate", taxrate);
        return post(form);
    }
};

TEST_P(ProductRuleTest, TheMnemonicCodeIsUniqueAndTheTaxRateAtMostOne)
{
    useCategories(false);
    auto form = make<TTAF068Form>();
    const struct {
        const char* name;
        const char* code;
        Variant taxrate;
        QString message;
    } cases[] = {
        {"三门冰箱", "BX-1", Variant(0.17), TTAF068Rule::UniqueCodeMessage},
        {"三门冰箱", "BX-3", Variant(1.0001), QStringLiteral("税率不能超过1.0 ！")},
        {"三门冰箱", "BX-3", Variant(1.0), QString()},
        {"", "BX-4", Variant(0.17), QStringLiteral("\" 没有填写！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString shown = appendProduct(*form, c.name, c.code, c.taxrate);
        EXPECT_TRUE(c.message.isEmpty() ? shown.isEmpty() : shown.endsWith(c.message)) << shown.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCode = 'BX-3'")), 1);
    const QString number = text(QStringLiteral("SELECT PrdWithinNo FROM TAF068 WHERE PrdCode = 'BX-3'"));
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TAF068 WHERE PrdCode = 'BX-3'")), dm->LoginInfo.HandlerNo);
    // Without categories the class is the product's own and the category goes.
    EXPECT_EQ(text(QStringLiteral("SELECT PrdClsNo FROM TAF068 WHERE PrdCode = 'BX-3'")), QStringLiteral("111"));

    // Its own row saved again passes.
    form->RefreshProductList();
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    type(*form, "PrdSpec", QStringLiteral("200L"));
    EXPECT_EQ(post(*form), QString());

    // Another client saves the same code between this save's check and its commit: the index refuses it.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PrdNm", QStringLiteral("四门冰箱"));
    type(*form, "PrdCode", QStringLiteral("BX-9"));
    type(*form, "MainMeasUnitNo", QStringLiteral("71"));
    type(*form, "ClsNo", QStringLiteral("111"));
    form->rule()->OnStep = [this](const QString& step) {
        if (step == u"Commit")
            direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo) VALUES ('9099', 'BX-9', '他人', '71')"));
    };
    const QString shown = post(*form);
    form->rule()->OnStep = nullptr;
    EXPECT_TRUE(shown.endsWith(TTAF068Rule::UniqueCodeMessage)) << shown.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCode = 'BX-9'")), 1);
}

TEST_P(ProductRuleTest, WithCategoriesTheCategoryIsRequiredAndResolvedFromBrandAndClass)
{
    useCategories(true);
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PrdNm", QStringLiteral("挂机"));
    type(*form, "PrdCode", QStringLiteral("KT-1"));
    type(*form, "MainMeasUnitNo", QStringLiteral("72"));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("没有填写！")));

    // Brand 62 in class 12 has no category yet: one is made, named and coded after both.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PrdNm", QStringLiteral("挂机"));
    type(*form, "PrdCode", QStringLiteral("KT-1"));
    type(*form, "MainMeasUnitNo", QStringLiteral("72"));
    type(*form, "BrdNo", QStringLiteral("62"));
    type(*form, "ClsNo", QStringLiteral("12"));
    const QString category = form->datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).AsString();
    ASSERT_FALSE(category.isEmpty());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsName || '/' || BrdClsCode FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '12'")),
              QStringLiteral("山牌空调/SPKT"));
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF068 WHERE PrdCode = 'KT-1'")), category);

    // A second connection asking for the pair gets the same category; the pair stays one row.
    auto other = open(Path::Remote);
    EXPECT_EQ(FindOrCreateCategory(*other, QStringLiteral("62"), QStringLiteral("12")), category);
    EXPECT_EQ(FindOrCreateCategory(dm->DBConn, QStringLiteral("62"), QStringLiteral("12")), category);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '12'")), 1);
}

TEST_P(ProductRuleTest, EachRenameLeavesOneLogRowThatTheChangeLogLists)
{
    useCategories(false);
    auto form = make<TTAF068Form>();
    for (const char* name : {"对开门冰箱", "十字门冰箱"}) {
        form->RefreshProductList();
        ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
        type(*form, "PrdNm", QString::fromUtf8(name));
        EXPECT_EQ(post(*form), QString());
    }
    form->RefreshProductList();
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    type(*form, "FactNo", QStringLiteral("F-7"));
    EXPECT_EQ(post(*form), QString()) << "no rename, no log";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS061 WHERE NoType = '1' AND No = '9001'")), 2);

    QStringList listed;
    form->RunDialog = [&](QDialog& d) {
        auto& log = static_cast<TProductChangeLogDialog&>(d);
        for (log.VAS061DataSet.First(); !log.VAS061DataSet.Eof(); log.VAS061DataSet.Next())
            listed << log.VAS061DataSet.FieldByName(QStringLiteral("PrimaryName")).AsString() + u'>' +
                          log.VAS061DataSet.FieldByName(QStringLiteral("PrdWithinNm")).AsString();
        log.edtOldName->setText(QStringLiteral("对开"));
        log.Reload();
        EXPECT_EQ(log.VAS061DataSet.RecordCount(), 1);
    };
    form->ShowChangeLog();
    EXPECT_EQ(listed, QStringList({QStringLiteral("双门冰箱>十字门冰箱"), QStringLiteral("对开门冰箱>十字门冰箱")}));
}

TEST_P(ProductRuleTest, ADeleteTakesPicturesAndZeroStockRowsOrIsRefusedWhole)
{
    useCategories(false);
    direct(QStringLiteral("INSERT INTO TBE001 (PrdWithinNo, PictureName, ListSn) VALUES ('9001', 'a', 1), ('9002', 'b', 1)"));
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '81', '9002', 0)"));
    auto form = make<TTAF068Form>();
    form->RefreshProductList();
    // 9001 has 5 in 81: nothing of it goes, its pictures and zero row included.
    EXPECT_TRUE(deleteRow(*form, "PrdWithinNo", "9001").contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBE001 WHERE PrdWithinNo = '9001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC017 WHERE PrdWithinNo = '9001'")), 2);

    EXPECT_EQ(deleteRow(*form, "PrdWithinNo", "9002"), QString());
    for (const char* table : {"TAF068", "TBE001", "TBC017"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PrdWithinNo = '9002'").arg(QLatin1String(table))), 0) << table;
}

} // namespace

ORVIA_BOTH_BACKENDS(ProductRuleTest);
