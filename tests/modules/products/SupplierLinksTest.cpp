// Supplier-product links: browsing shows each linked product with its
// suppliers; setting edits one target supplier's whole list (its stored links
// shown as chosen and their products kept off the left list), writes the
// difference in one transaction, and a refused write keeps the setting open
// with its rows and changes nothing.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/products/suppliers/TTAF090Form.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Lays down a small, fully known set of suppliers, products and links, then takes TTAF090Form
// through its two states. DataSetPrd is the left list in both; SelDataSet shows the current
// product's suppliers while browsing and the target's chosen products while setting. ActSet starts
// a setting, SquareMan names the target, and AddCurrent, AddAll and RemoveCurrent move products
// between the lists. Post() writes the result and returns to browsing, and ActCancel leaves after
// a question. What was stored is read from the table by links(), not from the form's own data
// sets.
class SupplierLinksTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // A skip or failure raised in the base setup does not stop this function, so it has to be
        // asked for before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        // The cases compare whole lists, so links that were there before would change their
        // results.
        direct(QStringLiteral("DELETE FROM TAF090"));
        direct(QStringLiteral("DELETE FROM TAF071 WHERE CAUnitNo IN ('S1', 'S2', 'K1')"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                              "('S1', 'A-S1', '甲供应商', 2, 1), ('S2', 'B-S2', '乙供应商', 2, 1), ('K1', 'C-K1', '丙客户', 1, 1)"));
        // 9004 has StopUseState 0 and a code that also begins with KT. It must stay out of the
        // product lists, and the code filter KT finding only 9003 depends on that.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, PrdClsNo, Taxrate, ConsultCost, StopUseState) "
                              "VALUES ('9003', 'KT-1', '挂式空调', '71', '12', 0.13, 1500, 1), "
                              "('9004', 'KT-2', '停用空调', '71', '12', 0.13, 900, 0)"));
        // This cost is expected again as the starting price when 9002 is added to a supplier. 12.5
        // is exact in binary, so comparing it for equality is sound.
        direct(QStringLiteral("UPDATE TAF068 SET ConsultCost = 12.5 WHERE PrdWithinNo = '9002'"));
        direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ')"));
        // Only 9003 gets a purchase class, which leaves 9001 and 9002 as the products that have
        // none.
        direct(QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) VALUES ('9003', '21')"));
        // S1 supplies 9001 and 9003, S2 supplies 9001.
        direct(QStringLiteral("INSERT INTO TAF090 (SplNo, PrdWithinNo, Prc, EconomyBatch) VALUES ('S1', '9001', 2000, 5), "
                              "('S1', '9003', 1400, 0), ('S2', '9001', 2100, 10)"));
    }
    // Reads one field over all rows in list order, so comparisons check the order too. Values are
    // trimmed, so padding in a fixed-width column makes no difference. The walk ends past the last
    // row, so callers locate a row again before using the current one.
    static QStringList column(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    }
    // Gives a supplier's links as product:price:batch in product order, read by a query of its
    // own. Right after setup, S1 gives 9001:2000:5 9003:1400:0.
    QString links(const char* supplier)
    {
        TADODataSet rows;
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(QStringLiteral("SELECT PrdWithinNo, Prc, EconomyBatch FROM TAF090 WHERE SplNo = '%1' ORDER BY PrdWithinNo")
                                .arg(QLatin1String(supplier)));
        rows.Open();
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << QStringLiteral("%1:%2:%3").arg(rows.Fields(0).AsString().trimmed(), QString::number(rows.Fields(1).AsFloat()),
                                                  QString::number(rows.Fields(2).AsFloat()));
        return out.join(u' ');
    }
    // Selects by the stored key and not by the caption. An unknown key gives index -1, which
    // clears the box.
    static void selectKey(QComboBox* box, const char* key) { box->setCurrentIndex(box->findData(QString::fromLatin1(key))); }
};

TEST_P(SupplierLinksTest, BrowsingListsTheLinkedProductsWithTheirSuppliers)
{
    auto form = make<TTAF090Form>(1100, 640);
    EXPECT_FALSE(form->SettingMode());
    EXPECT_EQ(form->vqDBLookUpComboBox21->Value(), QStringLiteral("S1")) << "the first supplier with links";
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001", "9003"}));
    // An empty supplier lifts the filter. 9001 has two suppliers and is still listed once; 9002
    // has no link and stays out.
    form->vqDBLookUpComboBox21->SetValue(QString());
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001", "9003"})) << "every product that has a link";
    // The right list follows the current product, and column() has just run past the end of the
    // left one.
    ASSERT_TRUE(form->DataSetPrd.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9001"))));
    EXPECT_EQ(column(form->SelDataSet, "CAUnitNm"), QStringList({"甲供应商", "乙供应商"}));
    EXPECT_EQ(form->Label14->text(), QStringLiteral("双门冰箱关联供应商列表"));
    form->vqDBLookUpComboBox21->SetValue(QStringLiteral("S2"));
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001"}));
    // The price belongs to the link and not to the product: 9001 costs 2100 from S2 but 2000 from
    // S1.
    EXPECT_EQ(form->DataSetPrd.FieldByName(QStringLiteral("Prc")).AsFloat(), 2100);
    // Nothing can be added or saved while browsing; a setting has to be started first.
    EXPECT_FALSE(form->ActPost->isEnabled());
    EXPECT_FALSE(form->actAdd->isEnabled());
}

// The left list's navigation in set mode, a table of filters and what each leaves.
TEST_P(SupplierLinksTest, TheNavigationNarrowsTheProductsOffered)
{
    auto form = make<TTAF090Form>(1100, 640);
    ASSERT_TRUE(form->ActSet->Execute());
    ASSERT_TRUE(form->SettingMode());
    EXPECT_EQ(form->vqDBLookUpComboBox21->Value(), QString()) << "the source supplier is cleared";
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001", "9003", "9002"})) << "every product in use, by code";
    // Each row gives a value for all four filters, so nothing carries over from the row before. In
    // both trees and boxes -1 means no narrowing and -2 means without a class. The two percent
    // rows belong together: as a wildcard, 1%纯 would match a name with a 1 anywhere before 纯, so
    // finding nothing shows that the sign is taken literally.
    const struct {
        const char* what;
        const char* node;
        const char* stockClass;
        const char* name;
        const char* code;
        QStringList left;
    } cases[] = {
        {"a class and its subtree", "1", "-1", "", "", {"9001", "9003"}},
        {"未分类 finds the products without class", "-2", "-1", "", "", {"9002"}},
        {"purchase class", "-1", "21", "", "", {"9003"}},
        {"purchase class 未分类", "-1", "-2", "", "", {"9001", "9002"}},
        {"a name with a quote and % matches as typed", "-1", "-1", "O'Neil", "", {"9002"}},
        {"a percent sign is no wildcard", "-1", "-1", "1%纯", "", {}},
        {"a percent sign matches itself", "-1", "-1", "0%纯", "", {"9002"}},
        {"code", "-1", "-1", "", "KT", {"9003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(form->SelectTreeNode(QString::fromLatin1(c.node)));
        selectKey(form->StockClsBox, c.stockClass);
        // Setting the text is enough to filter; no button is pressed before the list is read.
        form->wwDBEdit1->setText(QString::fromUtf8(c.name));
        form->wwDBEdit2->setText(QString::fromLatin1(c.code));
        EXPECT_EQ(column(form->DataSetPrd, "ID"), c.left);
    }
    // The last row of the table left the code filter at KT, so the filters are cleared before the
    // brand is tried alone.
    form->SelectTreeNode(QStringLiteral("-1"));
    form->wwDBEdit1->clear();
    form->wwDBEdit2->clear();
    selectKey(form->StockClsBox, "-1");
    selectKey(form->PPaiBox, "61");
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001"})) << "brand";
}

TEST_P(SupplierLinksTest, SettingATargetWritesItsListAsChosen)
{
    auto form = make<TTAF090Form>(1100, 640);
    ASSERT_TRUE(form->ActSet->Execute());
    // OK without target supplier says so and stores nothing.
    EXPECT_FALSE(form->Post());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("目标供应商为空，不能保存"));

    // Choosing the target is what loads its stored links into the right list.
    form->SquareMan->SetValue(QStringLiteral("S1"));
    EXPECT_EQ(column(form->SelDataSet, "ID"), QStringList({"9001", "9003"})) << "the stored links shown as chosen";
    // In the right list PrdCode does not hold a product code: rows loaded from the table carry
    // Mark, and rows added in this setting have null there.
    EXPECT_EQ(column(form->SelDataSet, "PrdCode"), QStringList({"Mark", "Mark"}));
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9002"})) << "their products are not offered";
    EXPECT_TRUE(form->ActPost->isEnabled());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("已选数量：2"));

    // 9003 out, 9002 in at its reference cost, 9001's price edited.
    ASSERT_TRUE(form->SelDataSet.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9003"))));
    form->RemoveCurrent();
    // The product removed goes back to its place by code, ahead of 9002, and not to the end.
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9003", "9002"}));
    ASSERT_TRUE(form->DataSetPrd.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9002"))));
    EXPECT_TRUE(form->AddCurrent());
    // AddCurrent leaves the right list on the row it added, so the price can be read without
    // locating it. It is the ConsultCost given in setup.
    EXPECT_EQ(form->SelDataSet.FieldByName(QStringLiteral("Prc")).AsFloat(), 12.5);
    EXPECT_TRUE(form->SelDataSet.FieldByName(QStringLiteral("PrdCode")).IsNull()) << "added in this setting";
    ASSERT_TRUE(form->SelDataSet.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9001"))));
    type(form->SelDataSet, "Prc", Variant(Currency::fromInt(1990)));
    type(form->SelDataSet, "EconomyBatch", Variant(8.0));
    // This posts only the row being edited in the data set; the table is written by the form's
    // Post() further down.
    form->SelDataSet.Post();
    // A name filter on the right list hides rows, but every row is written.
    form->wwDBEdit3->setText(QStringLiteral("冰箱"));
    EXPECT_EQ(form->SelDataSet.RecordCount(), 1);
    boxes.requests.clear();
    ASSERT_TRUE(form->Post());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功"));
    // Shows the three kinds of change together: 9001 went from 2000 and 5 to 1990 and 8, 9002 is
    // new with batch 0, and 9003 is gone. 9002 was hidden by the name filter when the write ran.
    EXPECT_EQ(links("S1"), QStringLiteral("9001:1990:8 9002:12.5:0"));
    EXPECT_EQ(links("S2"), QStringLiteral("9001:2100:10")) << "another supplier's links stay";

    // Browsing again, on the target's links.
    EXPECT_FALSE(form->SettingMode());
    // The target becomes the supplier being browsed and the target box is emptied, so the next
    // setting starts without one.
    EXPECT_EQ(form->vqDBLookUpComboBox21->Value(), QStringLiteral("S1"));
    EXPECT_EQ(form->SquareMan->Value(), QString());
    EXPECT_EQ(column(form->DataSetPrd, "ID"), QStringList({"9001", "9002"}));
}

TEST_P(SupplierLinksTest, CancellingAndARefusedWriteKeepTheStoredLinks)
{
    auto form = make<TTAF090Form>(1100, 640);
    ASSERT_TRUE(form->ActSet->Execute());
    form->SquareMan->SetValue(QStringLiteral("S2"));
    // Takes over what the left list offers, in its order, so 9003 and 9002 follow the stored 9001.
    form->AddAll();
    EXPECT_EQ(column(form->SelDataSet, "ID"), QStringList({"9001", "9003", "9002"}));
    EXPECT_TRUE(form->DataSetPrd.IsEmpty());
    // A source supplier's products are offered, but not those already chosen.
    form->vqDBLookUpComboBox21->SetValue(QStringLiteral("S1"));
    EXPECT_TRUE(form->DataSetPrd.IsEmpty());
    ASSERT_TRUE(form->SelDataSet.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9003"))));
    form->RemoveCurrent();
    // 9003 comes back on the left because it passes the source supplier's filter; adding it again
    // must not make a second row.
    ASSERT_TRUE(form->DataSetPrd.Locate(QStringLiteral("ID"), Variant(QStringLiteral("9003"))));
    EXPECT_TRUE(form->AddCurrent());
    EXPECT_EQ(form->SelDataSet.RecordCount(), 3);

    // Cancel answered No keeps the setting and its rows; Yes leaves it.
    boxes.answers = {IDNO};
    ASSERT_TRUE(form->ActCancel->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("是否要取消本次设置？"));
    EXPECT_TRUE(form->SettingMode());
    EXPECT_EQ(form->SelDataSet.RecordCount(), 3);

    // An operator without the modify right on the links: the server refuses
    // the write, nothing is stored and the setting stays with its rows.
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAF090"));
    ASSERT_GT(object, 0);
    // All of login 2's rights on this object are replaced by the single entry 104. The refusal
    // expected below shows that this entry does not include modifying.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(object));
    // The login is made on the form's own connection, so the write that follows runs as operator
    // 2. LoginInfo is set to match, keeping the program's idea of the operator in step with the
    // server's.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    boxes.requests.clear();
    EXPECT_FALSE(form->Post());
    ASSERT_FALSE(boxes.requests.isEmpty());
    const QString refusal = boxes.requests.last().text;
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("设置失败：")) && refusal.contains(QStringLiteral("当前操作员没有“设置供应商商品关联”的修改权限")))
        << refusal.toStdString();
    // The price and batch are compared as well as the product, so a write that went halfway would
    // show here too.
    EXPECT_EQ(links("S2"), QStringLiteral("9001:2100:10"));
    EXPECT_TRUE(form->SettingMode());
    EXPECT_EQ(form->SelDataSet.RecordCount(), 3);

    // Yes ends the setting and drops the three rows on the right; the table still holds only the
    // link from setup.
    boxes.answers = {IDYES};
    ASSERT_TRUE(form->ActCancel->Execute());
    EXPECT_FALSE(form->SettingMode());
    EXPECT_EQ(links("S2"), QStringLiteral("9001:2100:10"));
}

} // namespace

// The refusal case changes rights and the operator logged in, and like the others it runs once for
// each backend.
ORVIA_BOTH_BACKENDS(SupplierLinksTest);
