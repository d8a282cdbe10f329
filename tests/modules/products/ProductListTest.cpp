// The product form's browsing side: every code of the area opens its form;
// the class tree's 待分类 lists the products without a class path, the brand
// entry "0" those without a brand, name words narrow the list and match as
// typed (a quote or "%" literally); 查看库存 lists the stock of the ticked
// products per depot.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/ProductsModule.h"
#include "modules/products/products/TProductStockDialog.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "modules/products/products/TTAF068Form.h"

#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class ProductListTest : public ProductsTest {
protected:
    QStringList listed(TTAF068Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("PrdWithinNo")).AsString();
        out.sort();
        return out;
    }
};

TEST_P(ProductListTest, EveryCodeOpensItsForm)
{
    registerProductsModule();
    const std::pair<const char*, const char*> codes[] = {
        {"TAF068", "TTAF068Form"},    {"TAF068_BM", "TTAF068Form"},  {"TAF068_CCP", "TTAF068Form"},
        {"TAF067_3", "TTAF067_2Form"}, {"TAF067_LastMark", "TTAF067_2Form"}, {"TAF064", "TTAF064Form"},
        {"TAF064_4", "TTAF064Form"},  {"TAF065", "TTAF065Form"},   {"TAF075", "TTAF075Form"},
        {"TAF184", "TTAF184Form"},    {"TAF184_1", "TTAF184Form"}, {"TAF062", "TTAF062Form"},
        {"TAF062_1", "TTAF062Form"},  {"TAF063", "TTAF063Form"},   {"TAF063_Ex", "TTAF063Form"}};
    for (const auto& [code, cls] : codes) {
        SCOPED_TRACE(code);
        const QMetaObject* meta = GetBillClass(QString::fromLatin1(code));
        ASSERT_TRUE(meta);
        EXPECT_TRUE(QString::fromLatin1(meta->className()).endsWith(QString::fromLatin1(cls)));
        std::unique_ptr<QObject> made(meta->newInstance());
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_TRUE(form);
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
    }
}

TEST_P(ProductListTest, TheTreeTheBrandFilterAndTheNameWordsNarrowTheList)
{
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, BrdClsNo, StopUseState) "
                          "VALUES ('9003', 'BX-3', '双门 小冰箱', '71', '51', 1), ('9004', 'ZJ-2', '100x纯棉毛巾', '71', NULL, 1)"));
    auto form = make<TTAF068Form>();
    form->RebuildClassTree();
    form->RefreshProductList();
    EXPECT_EQ(listed(*form), QStringList({"9001", "9002", "9003", "9004"}));
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("-2"))) << "待分类 is offered while some product has no class path";
    EXPECT_EQ(listed(*form), QStringList({"9002", "9004"}));
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("11")));
    EXPECT_EQ(listed(*form), QStringList({"9001", "9003"}));
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("-1")));

    form->cmbBrand->setCurrentIndex(form->cmbBrand->findData(QStringLiteral("0")));
    EXPECT_EQ(listed(*form), QStringList({"9002", "9004"}));
    form->cmbBrand->setCurrentIndex(form->cmbBrand->findData(QStringLiteral("61")));
    EXPECT_EQ(listed(*form), QStringList({"9001", "9003"}));
    form->cmbBrand->setCurrentIndex(0);

    const std::pair<const char*, QStringList> words[] = {
        {"冰箱 小", {"9003"}}, {"100%", {"9002"}}, {"O'Neil", {"9002"}}, {"纯棉", {"9002", "9004"}}};
    for (const auto& [typed, expected] : words) {
        SCOPED_TRACE(typed);
        form->edtName->setText(QString::fromUtf8(typed));
        form->RefreshProductList();
        EXPECT_EQ(listed(*form), expected);
    }
    // Every product has a class path: 待分类 goes.
    direct(QStringLiteral("UPDATE TAF068 SET BrdClsNo = '51'"));
    form->RebuildClassTree();
    EXPECT_FALSE(form->SelectTreeNode(QStringLiteral("-2")));
}

TEST_P(ProductListTest, TheStockOfTheTickedProductsIsListedPerDepot)
{
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '81', '9002', 7)"));
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->RowSelect());
    for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
    QStringList rows;
    form->RunDialog = [&](QDialog& d) {
        auto& stock = static_cast<TProductStockDialog&>(d);
        for (stock.StockDataSet.First(); !stock.StockDataSet.Eof(); stock.StockDataSet.Next())
            rows << stock.StockDataSet.FieldByName(QStringLiteral("PrdWithinNo")).AsString() + u'@' +
                        stock.StockDataSet.FieldByName(QStringLiteral("DepotName")).AsString() + u'=' +
                        QString::number(stock.StockDataSet.FieldByName(QStringLiteral("SepDepotStNum")).AsFloat());
    };
    form->ShowStock();
    EXPECT_EQ(rows, QStringList({QStringLiteral("9001@总库=5"), QStringLiteral("9001@虚拟库=0"), QStringLiteral("9002@总库=7")}));
}

TEST_P(ProductListTest, TheBatchMarksSetBothWaysOnTheTickedProductsAndOnlyMarkColumns)
{
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = 2"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, ListNoManageMark, ListNoGroup, "
                          "StopUseState) VALUES ('9003', 'ZJ-3', '未勾选', '71', 0.13, 1, 2, 1)"));
    auto form = make<TTAF068Form>();
    // Cleared, then set again; cancelled, nothing changes.
    const struct {
        bool set;
        bool confirm;
        int marked;
    } rounds[] = {{false, true, 1}, {true, true, 3}, {false, false, 3}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.set);
        for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
        ASSERT_EQ(form->ChosenProducts().size(), 2);
        bool opened = false;
        form->RunDialog = [&](QDialog& d) {
            auto& marks = static_cast<TTAF068SetMarkDialog&>(d);
            opened = true;
            EXPECT_EQ(marks.windowTitle(), QStringLiteral("设置序列号管理标识"));
            EXPECT_TRUE(marks.rbSet->isChecked()) << "the first choice is taken";
            (r.set ? marks.rbSet : marks.rbClear)->setChecked(true);
            auto* buttons = marks.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(buttons);
            buttons->button(r.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
        form->SetProductMark(QStringLiteral("ListNoManageMark"), QStringLiteral("需序列号管理"), QStringLiteral("不需序列号管理"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE ListNoManageMark = 1")), r.marked);
    }
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListNoGroup FROM TAF068 WHERE PrdWithinNo = '9003'")), QStringLiteral("2")) << "not ticked";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE ListNoGroup IS NULL")), 2) << "cleared with the mark";
    EXPECT_THROW(SetProductMarks(dm->DBConn, QStringLiteral("PrdNm = 'x', CheckMark"), true, {QStringLiteral("9001")}), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("双门冰箱"));
}

// A batch setting over the list is a modification of the products: the server
// refuses it, inside its batch, to an operator without that right on the object.
TEST_P(ProductListTest, TheBatchCategoryChangeNeedsTheModifyRightOnTheProducts)
{
    const int products = dm->GetObjectNoOfBillKind(QStringLiteral("TAF068"));
    ASSERT_GT(products, 0);
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(products));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '101'), (2, %1, '201')").arg(products));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = make<TTAF068Form>();
    const auto tick = [&] {
        for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
    };
    tick();
    form->SetCategoryOfChosen(QString());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存数据失败"));
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("51")) << "nothing changed";

    // The right given, and the rights version moved on as a rights procedure does.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '203')").arg(products));
    direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
    direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', 1000)"));
    boxes.requests.clear();
    tick();
    form->SetCategoryOfChosen(QString());
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE BrdClsNo IS NOT NULL")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(ProductListTest);
