// The category pickers: for a class, the brands without a category in it,
// each brand moved in getting one (named and coded brand + class, not
// planned); for a brand, the last-level classes by the tree's shape, a class
// moved out losing its category with its links after the relation window,
// all of one save in one transaction; a category a rebate names stays.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/categories/TCategoryPickerForms.h"
#include "modules/products/common/TTAF068RelaQueryFrm.h"

#include <QPointer>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class CategoryPickersTest : public ProductsTest {
protected:
    // A picker frees itself when it closes: held by a guarded pointer.
    template <class Form>
    QPointer<Form> open(const QString& name, const QString& code, const QString& number)
    {
        QPointer<Form> f = new Form(nullptr, name, code, number);
        f->setDataModule(dm.get());
        f->Initialize();
        f->show();
        return f;
    }
    QString categories()
    {
        return text(QStringLiteral("SELECT BrdNo || '/' || ClsNo || ':' || BrdClsName || ',' || BrdClsCode || ',' || CAST(PlanMark AS VARCHAR(2)) "
                                   "FROM TAF075 WHERE BrdClsNo <> '51' ORDER BY BrdNo, ClsNo"));
    }
};

TEST_P(CategoryPickersTest, AClassGetsACategoryForEachBrandMovedInAndOnlyOnce)
{
    auto f = open<TTAF067RelateExForm>(QStringLiteral("空调"), QStringLiteral("KT"), QStringLiteral("12"));
    EXPECT_EQ(listed(f->AllDataSet, "PrdBrdNo"), QStringList({"61", "62"}));
    EXPECT_TRUE(f->SelDataSet.IsEmpty());
    f->NameEdit->setText(QStringLiteral("sp"));
    EXPECT_EQ(listed(f->AllDataSet, "PrdBrdNo"), QStringList({"62"})) << "code or name, letters without case";
    f->NameEdit->setText(QStringLiteral("%"));
    EXPECT_EQ(listed(f->AllDataSet, "PrdBrdNo"), QStringList()) << "a % is a character";
    f->NameEdit->clear();
    f->ActEdit->Execute();
    moveRow(*f, f->AllDataSet, "PrdBrdNo", "61");
    moveRow(*f, f->SelDataSet, "PrdBrdNo", "61");
    moveRow(*f, f->AllDataSet, "PrdBrdNo", "61");
    f->ActOk->Execute();
    EXPECT_EQ(categories(), QStringLiteral("61/12:海牌空调,HPKT,0"));
    EXPECT_TRUE(f.isNull() || !f->isVisible()) << "it closes after the save";
    delete f.data();

    // A class with a category of every brand but one offers that one; nothing moved writes nothing.
    auto g = open<TTAF067RelateExForm>(QStringLiteral("双门"), QStringLiteral("SM"), QStringLiteral("111"));
    EXPECT_EQ(listed(g->AllDataSet, "PrdBrdNo"), QStringList({"62"}));
    g->ActEdit->Execute();
    g->ActOk->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075")), 2);
    delete g.data();

    // Another client made the pair meanwhile: it stays the one category.
    auto h = open<TTAF067RelateExForm>(QStringLiteral("双门"), QStringLiteral("SM"), QStringLiteral("111"));
    h->ActEdit->Execute();
    moveRow(*h, h->AllDataSet, "PrdBrdNo", "62");
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('58', 'X', '别人的', '62', '111', 0, 1)"));
    boxes.requests.clear();
    h->ActOk->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '111'")), QStringLiteral("58"));
    delete h.data();
}

TEST_P(CategoryPickersTest, ABrandLosesTheCategoriesOfClassesMovedOutWithTheirLinksInTheSaveOfTheNewOnes)
{
    direct(QStringLiteral("UPDATE TAF068 SET PrdCatenaNo = NULL WHERE PrdWithinNo = '9001'"));
    auto f = open<TTAF067PrdExForm>(QStringLiteral("海牌"), QStringLiteral("HP"), QStringLiteral("61"));
    EXPECT_EQ(listed(f->SelDataSet, "ClsNo"), QStringList({"111"}));
    EXPECT_EQ(listed(f->AllDataSet, "ClsNo"), QStringList({"12"})) << "leaves by the tree's shape";
    f->ActEdit->Execute();
    moveRow(*f, f->SelDataSet, "ClsNo", "111");
    moveRow(*f, f->AllDataSet, "ClsNo", "12");

    // Declined in the relation window: nothing is written and the edit goes on.
    QString shownKey;
    f->RunRelationWindow = [&](TTAF068RelaQueryFrm& w) {
        shownKey = w.RelationKey;
        return int(mrCancel);
    };
    f->ActOk->Execute();
    EXPECT_EQ(shownKey, QStringLiteral("51"));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075")), 1);

    // A rebate names the category: refused whole.
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, BrdClsNo) VALUES ('R1', 1, '51')"));
    boxes.requests.clear();
    f->ActOk->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text,
              QStringLiteral("设置失败：\r\n以下品牌类别：\r\n   1、海牌双门\r\n已被采购返款或销售返款引用，不能取消关联！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075")), 1);
    direct(QStringLiteral("DELETE FROM TBA007"));

    // Confirmed: the product loses its category, 51 goes and 61/12 comes, together.
    f->RunRelationWindow = [](TTAF068RelaQueryFrm&) { return int(mrOk); };
    f->ActOk->Execute();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '51'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9001' AND COALESCE(BrdClsNo, '') = ''")), 1);
    EXPECT_EQ(categories(), QStringLiteral("61/12:海牌空调,HPKT,0"));
    EXPECT_EQ(listed(f->SelDataSet, "ClsNo"), QStringList({"12"}));
    delete f.data();
}

} // namespace

ORVIA_BOTH_BACKENDS(CategoryPickersTest);
