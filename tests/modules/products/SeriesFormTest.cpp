// The series form's navigator and record: the class tree narrows the brands
// to those with a category in the chosen subtree, the brand and the subtree
// the categories, the category the list (series in use only); a series'
// category follows the brand and class typed, continued input keeps it, and
// the openers reach the class form, the brand form and a last-level class's
// category setting.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/categories/TCategoryPickerForms.h"
#include "modules/products/common/TSetHoverButton.h"
#include "modules/products/series/TTAF065Form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Lays out a small grid of brands, classes and categories in which each step of the navigator
// gives a different result. The tests move the tree and the dataset cursors as an operator would
// and compare the keys left in each list.
class SeriesFormTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF065"});
        // With category 51, which pairs brand 61 with class 111, these give brand 61 two
        // categories and brand 62 one. Class 12 is shared by both brands, so brand and class are
        // both needed to pick a category there.
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                              "('52', 'HPKT', '海牌空调', '61', '12', 0, 1), ('53', 'SPKT', '山牌空调', '62', '12', 0, 1)"));
        // Categories 51 and 52 have one series each. Category 53 has two, of which 74 is out of
        // use and must not be listed, and series 75 has no category at all.
        direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                              "('71', 'A', '海双一', '51', 1), ('72', 'B', '海空一', '52', 1), ('73', 'C', '山空一', '53', 1), "
                              "('74', 'D', '山空停', '53', 0), ('75', 'E', '无类', NULL, 1)"));
    }
    // Class keys sit in the tree items' user role. The result is false when no item carries the
    // key, so the callers can assert on it.
    bool chooseClass(TTAF065Form& form, const char* cls)
    {
        return SelectTreeKey(form.TreeView, QString::fromLatin1(cls), Qt::UserRole);
    }
    // The sorted keys of a navigator dataset's rows as shown (its first row current after).
    static QString keys(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        // The current row of one navigator list decides what the next one shows. Going back to the
        // first row puts the list on its "-1" entry again, which stands for all, so reading the
        // keys does not leave a narrower choice behind.
        rows.First();
        out.sort();
        return out.join(u',');
    }
};

// Checks the three navigator steps by table, then the brand filter, the class path and the query,
// which resets the navigator.
TEST_P(SeriesFormTest, TheNavigatorNarrowsBrandsCategoriesAndTheListStepByStep)
{
    auto form = make<TTAF065Form>();
    EXPECT_FALSE(form->ToolBar()->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actExport"))->isVisible());
    QStringList entries;
    for (QAction* a : form->SetBtn->PopupMenu()->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除")}));

    // Key -1 is the entry for all, and class -2 collects series without a category. The two rows
    // for class 12 and brand 62 show where the list narrows: the brand alone cuts the categories
    // to 53 but still lists 72 and 73, and only the chosen category reduces the list to 73.
    const struct {
        const char* cls;
        const char* brand; // chosen in the brand grid; null: 全部
        const char* category;
        const char* brands;
        const char* categories;
        const char* series;
    } cases[] = {
        {"-1", nullptr, nullptr, "-1,61,62", "-1,51,52,53", "71,72,73,75"},
        {"11", nullptr, nullptr, "-1,61", "-1,51", "71"},
        {"12", nullptr, nullptr, "-1,61,62", "-1,52,53", "72,73"},
        {"12", "62", nullptr, "-1,61,62", "-1,53", "72,73"},
        {"12", "62", "53", "-1,61,62", "-1,53", "73"},
        {"1", "61", "52", "-1,61,62", "-1,51,52", "72"},
        {"-2", nullptr, nullptr, "-1", "-1", "75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls + std::string("/") + (c.brand ? c.brand : "-") + "/" + (c.category ? c.category : "-"));
        // The order matters: the class is set first, then the brand, then the category, because
        // each choice refills the lists after it. A null brand or category simply leaves the first
        // row current.
        ASSERT_TRUE(chooseClass(*form, c.cls));
        EXPECT_EQ(keys(form->BrdDataSet, "PrdBrdNo"), QString::fromLatin1(c.brands));
        if (c.brand) ASSERT_TRUE(form->BrdDataSet.Locate(QStringLiteral("PrdBrdNo"), Variant(QString::fromLatin1(c.brand))));
        EXPECT_EQ(keys(form->PrdBrdClsDataSet, "BrdClsNo"), QString::fromLatin1(c.categories));
        if (c.category) ASSERT_TRUE(form->PrdBrdClsDataSet.Locate(QStringLiteral("BrdClsNo"), Variant(QString::fromLatin1(c.category))));
        EXPECT_EQ(listed(form->datasetResult, "PrdCatenaNo").join(u','), QString::fromLatin1(c.series));
    }
    // The rows are numbered as shown.
    ASSERT_TRUE(chooseClass(*form, "12"));
    EXPECT_EQ(keys(form->datasetResult, "ID2"), QStringLiteral("1,2"));

    // The brand edit narrows the brands by code or name, 全部 staying; a path chooses its class.
    form->QBrdEdit->setText(QStringLiteral("sp"));
    EXPECT_EQ(keys(form->BrdDataSet, "PrdBrdNo"), QStringLiteral("-1,62"));
    // The percent sign is taken as an ordinary character that no brand contains. As an SQL
    // wildcard it would have kept all the brands.
    form->QBrdEdit->setText(QStringLiteral("%"));
    EXPECT_EQ(keys(form->BrdDataSet, "PrdBrdNo"), QStringLiteral("-1"));
    // The brand filter is emptied so that it does not narrow the steps below.
    form->QBrdEdit->clear();
    // The last key in the path is the class chosen. Class 11 has no category of its own, but the
    // list shows 71 through its child class 111.
    form->SelectClassPath(QStringLiteral("/1/11/"));
    EXPECT_EQ(form->TreeView->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("11"));
    EXPECT_EQ(listed(form->datasetResult, "PrdCatenaNo").join(u','), QStringLiteral("71"));

    // A query starts over from 全部 and " 全部品类"; its panel narrows what is read.
    ASSERT_TRUE(form->PrdBrdClsDataSet.Locate(QStringLiteral("BrdClsNo"), Variant(QStringLiteral("51"))));
    // Category 51 belongs to brand 61, so a navigator left standing on it would hide the answer.
    // Series 73 appears because the query goes back to all; 74 has the same brand but is out of
    // use.
    EXPECT_EQ(queriedKeys(*form, "SpPpCombox", QStringLiteral("62"), "PrdCatenaNo"), QStringList({"73"}));
    EXPECT_EQ(form->TreeView->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("-1"));
    EXPECT_EQ(fieldText(form->PrdBrdClsDataSet, QStringLiteral("BrdClsNo")), QStringLiteral("-1"));
    // The text is found inside the name. Series 74 contains it too and is again left out as not in
    // use.
    EXPECT_EQ(queriedKeys(*form, "wwDBEdit5", QStringLiteral("空"), "PrdCatenaNo"), QStringList({"72", "73"}));
}

// The category is not typed by the operator but worked out from brand and class. The test checks
// that derivation, the refusal to save without a category, and the two sources of the starting
// value for a new series.
TEST_P(SeriesFormTest, ASeriesCategoryFollowsItsBrandAndClassAndContinuedInputKeepsIt)
{
    auto form = make<TTAF065Form>();
    // On " 全部品类" a new series starts without a category; the navigator waits meanwhile.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdClsNo")), QString());
    EXPECT_FALSE(form->NavigatorPanel->isEnabled());
    // The rows run on one record without a reset, so a value left over from the row before would
    // show. After 51 for brand 61 and class 111, changing the brand to 62 must empty the category,
    // because that pair has none.
    const struct {
        const char* brand;
        const char* cls;
        const char* category;
    } typed[] = {{"61", "12", "52"}, {"61", "111", "51"}, {"62", "111", ""}, {"62", "12", "53"}, {"", "12", ""}};
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.brand) + "/" + t.cls);
        // An empty brand is entered as null and not as an empty string.
        type(*form, "BrdNo", t.brand[0] ? Variant(QString::fromLatin1(t.brand)) : Variant::null());
        type(*form, "ClsNo", Variant(QString::fromLatin1(t.cls)));
        EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdClsNo")), QString::fromLatin1(t.category));
    }
    // A brand chosen offers only the classes it has categories in.
    type(*form, "BrdNo", Variant(QStringLiteral("62")));
    auto* classes = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("ClsNo")));
    ASSERT_NE(classes, nullptr);
    // Brand 62 has category 53 alone, so class 12 is the one class on offer.
    EXPECT_EQ(classes->LimitIDs(), QStringLiteral("12"));
    // Sets a class outside the offered ones, which leaves the category empty, and then fills in
    // name and code so that the missing category is what stops the save.
    type(*form, "ClsNo", Variant(QStringLiteral("111")));
    type(*form, "PrdCatenaName", Variant(QStringLiteral("山双一")));
    type(*form, "PrdCatenaCode", Variant(QStringLiteral("F")));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("没有填写！"))) << "a pair without a category cannot be saved";

    // Saved with continued input: the next series takes the saved one's category.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BrdNo", Variant(QStringLiteral("62")));
    type(*form, "ClsNo", Variant(QStringLiteral("12")));
    type(*form, "PrdCatenaName", Variant(QStringLiteral("山空二")));
    type(*form, "PrdCatenaCode", Variant(QStringLiteral("G")));
    form->InputDialog()->ContinueBox()->setChecked(true);
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    // With the box ticked, a successful save goes straight on to the next new record.
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF065 WHERE PrdCatenaName = '山空二'")), QStringLiteral("53"));
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdClsNo")), QStringLiteral("53"));
    // The box is cleared and the open record cancelled, so that the next append takes its category
    // from the navigator and not from the record saved before.
    form->InputDialog()->ContinueBox()->setChecked(false);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Otherwise the category the navigator stands on.
    ASSERT_TRUE(form->PrdBrdClsDataSet.Locate(QStringLiteral("BrdClsNo"), Variant(QStringLiteral("51"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdClsNo")), QStringLiteral("51"));
}

// Replaces the opened forms by lambdas, so the test sees which form is asked for, with what key,
// and what the navigator shows after a category has been added.
TEST_P(SeriesFormTest, TheOpenersReachTheClassAndBrandFormsAndALastLevelClasssCategories)
{
    auto form = make<TTAF065Form>();
    QStringList opened;
    // Records each request as code and key. A chosen class passes its key on, while the entry for
    // all passes an empty one, which leaves "TAF067_2:" with nothing after the colon.
    form->RunCodeForm = [&](const QString& code, const QString& key) { opened << code + u':' + key; };
    ASSERT_TRUE(chooseClass(*form, "12"));
    form->Action(QStringLiteral("ActSetClsNo"))->Execute();
    ASSERT_TRUE(chooseClass(*form, "-1"));
    form->Action(QStringLiteral("ActSetClsNo"))->Execute();
    form->Action(QStringLiteral("ActSetBrdNo"))->Execute();
    EXPECT_EQ(opened, QStringList({QStringLiteral("TAF067_2:12"), QStringLiteral("TAF067_2:"), QStringLiteral("TAF064:")}));

    // A class with children is no place for categories.
    int settings = 0;
    // Plays the operator in the category setting: brand 62 is moved over and OK is pressed, which
    // creates a category for it in the chosen class.
    form->RunCategorySetting = [&](TTAF067RelateExForm& setting) {
        ++settings;
        EXPECT_EQ(setting.windowTitle(), QStringLiteral("商品类别【双门】的品类设置"));
        moveRow(setting, setting.AllDataSet, "PrdBrdNo", "62");
        setting.ActOk->Execute();
    };
    // Class 1 has classes below it and -1 is no single class, so both get the message and the
    // setting is not run.
    for (const char* cls : {"1", "-1"}) {
        ASSERT_TRUE(chooseClass(*form, cls));
        boxes.requests.clear();
        form->Action(QStringLiteral("ActSetBrdClsNo"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty()) << cls;
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择一个末级商品类别！"));
    }
    EXPECT_EQ(settings, 0);
    ASSERT_TRUE(chooseClass(*form, "111"));
    form->Action(QStringLiteral("ActSetBrdClsNo"))->Execute();
    EXPECT_EQ(settings, 1);
    // The new category's number is given on saving, so it is looked up by brand and class and not
    // written into the test.
    const QString made = text(QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '111'"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(keys(form->BrdDataSet, "PrdBrdNo"), QStringLiteral("-1,61,62")) << "the brands are read again";
    // Sorted as text, in the same way as the keys helper sorts, because it is not known beforehand
    // where the new number falls.
    QStringList categories{QStringLiteral("-1"), QStringLiteral("51"), made};
    categories.sort();
    EXPECT_EQ(keys(form->PrdBrdClsDataSet, "BrdClsNo"), categories.join(u','));
}

} // namespace

ORVIA_BOTH_BACKENDS(SeriesFormTest);
