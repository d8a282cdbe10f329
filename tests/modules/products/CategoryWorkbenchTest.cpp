// The category workbench: the class tree and the brand narrow the categories,
// each with its product count; 未分类 lists none; a category a rebate names is
// never deleted, with the others of the choice; a category with products is
// deleted after the question, its products losing it, in one transaction;
// the planned mark goes on the checked categories, or on the current one.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/categories/TTAF075_1Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/GridSelect.h"

#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Drives TTAF075_1Form as a user would and compares what it shows with what the tables hold. SetUp
// adds two categories to the fixture's data, and workbench() opens the form on the fixture's data
// module. A test then chooses a tree node through select(), which the form answers by refilling
// BrdDt and BrdClsDt. Results are read back through shown(), through SQL counts and through the
// message boxes recorded in boxes.requests. That record is shared by the whole test, so it is
// cleared before a step whose messages are checked.
class CategoryWorkbenchTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so
        // without this check the inserts below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both new categories sit on class 12 but have different brands, 62 and 61, so the class
        // alone lists both and the brand picks one of them.
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                              "('52', 'SPKT', '山牌空调', '62', '12', 0, 1), ('53', 'HPKT', '海牌空调', '61', '12', 0, 1)"));
        // Gives category 52 its one product. 53 keeps none, which makes it the case of an empty
        // product count.
        direct(QStringLiteral("UPDATE TAF068 SET BrdClsNo = '52' WHERE PrdWithinNo = '9002'"));
    }
    // The data module is set before Initialize, and the caller owns the form returned.
    std::unique_ptr<TTAF075_1Form> workbench()
    {
        auto form = std::make_unique<TTAF075_1Form>();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return form;
    }
    // Searches the tree at every depth for the key held in the item's user data. Making the item
    // current is what triggers the form. False means that no such node exists, so callers assert
    // on it.
    static bool select(TTAF075_1Form& form, const char* key)
    {
        for (QTreeWidgetItemIterator it(form.ClsTreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) {
                form.ClsTreeView->setCurrentItem(*it);
                return true;
            }
        return false;
    }
    // "category=count" per listed row.
    static QStringList shown(TTAF075_1Form& form)
    {
        // Reading moves the dataset's current record to the end, so a test that needs a certain
        // row current must Locate it afterwards. Sorting makes the result independent of the
        // form's own order. A category without products has an empty PrdNum and reads "53=", not
        // "53=0".
        QStringList out;
        for (form.BrdClsDt.First(); !form.BrdClsDt.Eof(); form.BrdClsDt.Next())
            out << form.BrdClsDt.FieldByName(QStringLiteral("BrdClsNo")).AsString() + u'='
                       + form.BrdClsDt.FieldByName(QStringLiteral("PrdNum")).AsString();
        out.sort();
        return out;
    }
};

TEST_P(CategoryWorkbenchTest, TheClassAndTheBrandNarrowTheCategories)
{
    auto form = workbench();
    // Node 1 with brand 62 gives only 52: the classes below node 1 count too, but 51 and 53 belong
    // to brand 61. Node 12 with brand 61 gives only 53, because 52 is of brand 62.
    const struct {
        const char* node;
        const char* brand;
        QStringList categories;
    } cases[] = {{"-1", "-1", {"51=1", "52=1", "53="}}, {"12", "-1", {"52=1", "53="}}, {"12", "61", {"53="}},
                 {"1", "62", {"52=1"}},                  {"-2", "-1", {}},                 {"11", "-1", {"51=1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + "/" + c.brand);
        ASSERT_TRUE(select(*form, c.node));
        // Moving the brand row is what narrows the categories. Under node -2 a brand that is not
        // found is accepted, since the brand list there is checked separately below.
        ASSERT_TRUE(form->BrdDt.Locate(QStringLiteral("PrdBrdNo"), Variant(QString::fromLatin1(c.brand))) || QLatin1String(c.node) == "-2");
        EXPECT_EQ(shown(*form), c.categories);
    }
    ASSERT_TRUE(select(*form, "-2"));
    EXPECT_EQ(form->BrdDt.RecordCount(), 1) << "only 全部";
}

TEST_P(CategoryWorkbenchTest, DeletesAreRefusedWhileARebateNamesOneAndOtherwiseTakeTheLinks)
{
    // The rebate row names 53 only, so 52 could be deleted if it were chosen alone.
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, BrdClsNo) VALUES ('R1', 1, '53')"));
    auto form = workbench();
    ASSERT_TRUE(select(*form, "12"));
    // Both are ticked, yet the message must name only 海牌空调, the category that blocks the delete.
    for (const char* key : {"52", "53"}) form->RowSelect()->Select(QString::fromLatin1(key));
    boxes.requests.clear();
    ASSERT_TRUE(form->Actions->findAction(QStringLiteral("ActCancelBrdClsNo"))->Execute());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("以下品牌类别：\r\n   1、海牌空调\r\n已被采购返款或销售返款引用，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075")), 3) << "neither goes";

    // 52 alone: it has a product; the question answered 是.
    form->RowSelect()->UnselectAll();
    form->RowSelect()->Select(QStringLiteral("52"));
    boxes.requests.clear();
    // The answer is set before the action runs, because the question is asked while Execute is
    // still working.
    boxes.answers = {IDYES};
    ASSERT_TRUE(form->Actions->findAction(QStringLiteral("ActCancelBrdClsNo"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("所删品类已关联商品\r\n是否删除？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '52'")), 0);
    // The product row itself stays and only its category is emptied.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9002' AND BrdClsNo = ''")), 1);
    EXPECT_EQ(shown(*form), QStringList({"53="}));
}

TEST_P(CategoryWorkbenchTest, ThePlannedMarkGoesOnTheCheckedOrTheCurrentCategory)
{
    auto form = workbench();
    ASSERT_TRUE(select(*form, "-1"));
    for (const char* key : {"51", "53"}) form->RowSelect()->Select(QString::fromLatin1(key));
    boxes.requests.clear();
    form->SetPlanMark(true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE PlanMark = 1")), 2);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("设置成功！"));
    // Setting the marks has left no row ticked, so the current row decides now. Were 51 and 53
    // still ticked, the next call would clear both marks and the query below would find no 51.
    ASSERT_TRUE(form->BrdClsDt.Locate(QStringLiteral("BrdClsNo"), Variant(QStringLiteral("53"))));
    form->SetPlanMark(false);
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE PlanMark = 1")), QStringLiteral("51")) << "no tick: the current one";
    // A class that is not last-level takes no categories.
    ASSERT_TRUE(select(*form, "1"));
    boxes.requests.clear();
    form->AddCategoriesOfClass();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("只有末级商品类别才能设置品类，请重新选择！"));
}

} // namespace

// Test bodies written with TEST_P run only once the suite is instantiated, which happens here.
ORVIA_BOTH_BACKENDS(CategoryWorkbenchTest);
