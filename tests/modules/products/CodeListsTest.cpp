// The query panels and quick filters of the code lists: the panel's edits
// narrow the list read from the database (the typed text a parameter, "%"
// matched literally), the title bar's edit narrows the rows read, each list
// comparing as its own rule says.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/categories/TTAF075Form.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/services/TTAF070Form.h"
#include "modules/products/services/TTAF077Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/products/units/TTAF184Form.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRadioButton>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks four forms' edits against a table of cases, then the brand and category forms step by
// step. Rows are written straight to the database, a form is made on top of them, its controls are
// driven, and the keys left in its dataset are compared with the expected ones. The expected keys
// therefore depend on both the base fixture's rows and those added in SetUp. A row added in either
// place can change several cases at once.
class CodeListsTest : public ProductsTest {
protected:
    // The base fixture goes first because the inserts here build on what it prepares, such as unit
    // 71, which both service items name as their main unit.
    void SetUp() override
    {
        ProductsTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function, so it has to be
        // asked for here. Otherwise the inserts would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        addServiceClasses();
        // The name of brand 63 contains 牌, yet the quick filter case that types 牌 expects 61 and
        // 62 alone.
        direct(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('63', '', '无码牌', 1)"));
        // One code is in capitals and one in small letters on purpose: the quick filter gets " AZ
        // " and must still find azf, item 32. Both names end in 费, so that text finds both items.
        direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, StopUseState) "
                              "VALUES ('31', 'WXF', '维修费', '71', 1), ('32', 'azf', '安装费', '71', 1)"));
    }

    // The keys the list shows after the edit got the text (and, for a panel edit, the list was read).
    static QStringList shownAfter(TvqBaseCustomizeTableForm& form, const char* keyField, const char* edit, const QString& typed,
                                  bool panel)
    {
        // The edit is looked up by object name. If there is none, a marker naming it is returned
        // as the only key, so the comparison fails with a readable reason instead of a null
        // pointer being used.
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(edit));
        if (!box) return {QStringLiteral("(no edit %1)").arg(QString::fromLatin1(edit))};
        box->setText(typed);
        // A panel edit takes effect when the list is queried. A quick filter gets no further call,
        // so setting its text must be enough to narrow the rows.
        if (panel) form.Query();
        QStringList keys;
        // The walk moves the form's own cursor and leaves it at the end, so a caller that needs a
        // current row must locate it again.
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            keys << form.datasetResult.FieldByName(QString::fromLatin1(keyField)).AsString().trimmed();
        // Sorting makes the result independent of the list's order. It is a text sort, so the
        // expected keys must be written in text order too.
        keys.sort();
        // The keys are already collected, so emptying the edit cannot change the result. It leaves
        // the form without this narrowing, and a panel edit needs a second query for that.
        box->clear();
        if (panel) form.Query();
        return keys;
    }
};

// Runs each row of the table on a form of its own, so text left in one edit cannot narrow the next
// case.
TEST_P(CodeListsTest, ThePanelAndTheQuickFilterNarrowTheList)
{
    using Maker = std::function<std::unique_ptr<TvqBaseCustomizeTableForm>()>;
    // The makers return the common base type, which lets one table hold four different forms. The
    // table keeps pointers to these makers, so they must be declared before it and outlive it.
    const Maker units = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF184Form>()); };
    const Maker brands = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF064Form>()); };
    const Maker serviceItems = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF070Form>()); };
    const Maker serviceClasses = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF077Form>()); };
    // Rows come in pairs that pin a rule down. Typing "7" finds nothing while "71" finds unit 71,
    // so the number is compared whole. Typing "%" finds nothing, although as a wildcard it would
    // return both 71 and 72, the units that the blanks-only case lists.
    const struct {
        const char* list;
        const Maker* form;
        const char* keyField;
        const char* edit;
        const char* typed;
        bool panel;
        QStringList keys;
    } cases[] = {
        {"unit number, exactly", &units, "MeasUnitNo", "wwDBEdit6", "7", true, {}},
        {"unit number", &units, "MeasUnitNo", "wwDBEdit6", "71", true, {QStringLiteral("71")}},
        {"unit name, any part", &units, "MeasUnitNo", "wwDBEdit7", "箱", true, {QStringLiteral("72")}},
        {"unit name, % literally", &units, "MeasUnitNo", "wwDBEdit7", "%", true, {}},
        {"unit code", &units, "MeasUnitNo", "wwDBEdit8", "G", true, {QStringLiteral("71")}},
        {"unit quick, the code", &units, "MeasUnitNo", "QName", "X", false, {QStringLiteral("72")}},
        {"unit quick, the name", &units, "MeasUnitNo", "QName", "个", false, {QStringLiteral("71")}},
        {"unit quick, case as typed", &units, "MeasUnitNo", "QName", "x", false, {}},
        {"unit quick, blanks only", &units, "MeasUnitNo", "QName", "  ", false, {QStringLiteral("71"), QStringLiteral("72")}},
        {"brand number", &brands, "PrdBrdNo", "wwDBEdit4", "61", true, {QStringLiteral("61")}},
        {"brand name", &brands, "PrdBrdNo", "wwDBEdit5", "山", true, {QStringLiteral("62")}},
        {"brand code", &brands, "PrdBrdNo", "wwDBEdit6", "H", true, {QStringLiteral("61")}},
        {"brand quick, trimmed", &brands, "PrdBrdNo", "PrdBrdCode", " SP ", false, {QStringLiteral("62")}},
        {"brand quick, a brand without code hidden", &brands, "PrdBrdNo", "PrdBrdCode", "牌", false,
         {QStringLiteral("61"), QStringLiteral("62")}},
        {"service item number", &serviceItems, "ServiceChargeNo", "wwDBEdit5", "31", true, {QStringLiteral("31")}},
        {"service item name", &serviceItems, "ServiceChargeNo", "wwDBEdit6", "安装", true, {QStringLiteral("32")}},
        {"service item code", &serviceItems, "ServiceChargeNo", "wwDBEdit7", "X", true, {QStringLiteral("31")}},
        {"service item quick, upper and lower case alike", &serviceItems, "ServiceChargeNo", "FQNm", " AZ ", false, {QStringLiteral("32")}},
        {"service item quick, the name", &serviceItems, "ServiceChargeNo", "FQNm", "费", false, {QStringLiteral("31"), QStringLiteral("32")}},
        {"service class number", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit6", "41", true, {QStringLiteral("41")}},
        {"service class name", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit4", "安", true, {QStringLiteral("42")}},
        {"service class code", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit5", "W", true, {QStringLiteral("41")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto form = (*c.form)();
        EXPECT_EQ(shownAfter(*form, c.keyField, c.edit, QString::fromUtf8(c.typed), c.panel), c.keys);
    }
}

// Follows the brand list's current row: moving it changes which actions are enabled and what the
// class list holds. The tables are emptied only at the end, because the earlier checks need their
// rows.
TEST_P(CodeListsTest, TheBrandFormShowsTheClassesOfTheCurrentBrandsCategories)
{
    // Gives brand 61 a second category besides the base fixture's 51, so its class list has two
    // rows whose order can be checked.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'HPKT', '海牌空调', '61', '12', 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('0', 'WU', '无品牌', 1)"));
    auto form = make<TTAF064Form>();
    // Brand 0 stands for no brand: neither changed nor deleted.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdBrdNo"), Variant(QStringLiteral("0"))));
    // Whether an action is enabled depends on the current row, so brand 0 has to be located first.
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    // isVisibleTo asks whether the panel would show along with the form, so the answer does not
    // depend on the form being on screen.
    EXPECT_TRUE(form->PanelCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label11->text(), QStringLiteral("包含类别 "));
    // Locating the brand is the only step before ClsDataSet is read, so the class rows must follow
    // the current brand by themselves. Each row is returned as its ID2, a blank and the class
    // name.
    const auto classes = [&](const char* brand) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdBrdNo"), Variant(QString::fromLatin1(brand))));
        QStringList rows;
        for (form->ClsDataSet.First(); !form->ClsDataSet.Eof(); form->ClsDataSet.Next())
            rows << form->ClsDataSet.FieldByName(QStringLiteral("ID2")).AsString().trimmed() + u' '
                        + form->ClsDataSet.FieldByName(QStringLiteral("ClsName")).AsString();
        return rows;
    };
    EXPECT_EQ(classes("61"), QStringList({QStringLiteral("1 空调"), QStringLiteral("2 双门")})) << "ordered by class code";
    EXPECT_EQ(classes("62"), QStringList());

    // Without any category the class panel goes; on an empty table the first brand's input starts.
    direct(QStringLiteral("DELETE FROM TAF075"));
    EXPECT_FALSE(make<TTAF064Form>()->PanelCls->isVisibleTo(form.get()));
    direct(QStringLiteral("DELETE FROM TAF064"));
    EXPECT_EQ(make<TTAF064Form>()->GetFormState(), FormStates::Append);
}

// One form serves the whole test, so the order counts: the category saved through the lookup
// becomes 1001, and the panel queries after it expect that key.
TEST_P(CodeListsTest, TheCategoryListIsNarrowedByItsPanelItsTreesAndThePlannedChoice)
{
    // The two rows differ in PlanMark, 1 and NULL, so that 非计划 is seen to take in a missing mark
    // as well.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'HPKT', '海牌空调', '61', '12', 1, 1), ('53', 'SPKT', '山牌空调', '62', '12', NULL, 1)"));
    auto form = make<TTAF075Form>();
    // Reads the rows as they stand without querying, so a click in a tree or on a choice must
    // narrow the list on its own.
    const auto shown = [&] {
        QStringList keys;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            keys << form->datasetResult.FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed();
        keys.sort();
        return keys.join(u',');
    };
    EXPECT_EQ(shown(), QStringLiteral("51,52,53"));
    // The key -1 is 全部 in either tree, and planned is the button's id, 0 for no narrowing. In the
    // last row brand 61 has 51 and 52, and 52 is planned, which leaves 51.
    const struct {
        const char* cls;
        const char* brand;
        int planned;
        const char* keys;
    } cases[] = {
        {"11", "-1", 0, "51"},        // a class takes its whole subtree
        {"12", "-1", 0, "52,53"},
        {"12", "62", 0, "53"},        // both trees together
        {"-1", "-1", 1, "52"},        // 计划
        {"-1", "-1", 2, "51,53"},     // 非计划, an unmarked one included
        {"-1", "61", 2, "51"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(SelectTreeKey(form->TreeView, QString::fromLatin1(c.cls), Qt::UserRole));
        ASSERT_TRUE(SelectTreeKey(form->PrdTreeView, QString::fromLatin1(c.brand), Qt::UserRole));
        // click() acts as a user would and emits clicked, which setChecked() would not.
        form->RadioGroup1->button(c.planned)->click();
        EXPECT_EQ(shown(), QString::fromLatin1(c.keys));
    }

    // A new category takes the selected class and brand, none while 全部 is selected.
    form->RadioGroup1->button(0)->click();
    // Starts a new category, notes its brand and class, then cancels. The fields are read before
    // the cancel because they belong to the record being given up, and the answers are queued
    // before it because the message boxes open while it runs.
    const auto preset = [&] {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        const QString both = fieldText(form->datasetMaster, QStringLiteral("BrdNo")) + u',' + fieldText(form->datasetMaster, QStringLiteral("ClsNo"));
        boxes.answers = {IDOK, IDYES};
        form->Action(QStringLiteral("actCancel"))->Execute();
        return both;
    };
    ASSERT_TRUE(SelectTreeKey(form->TreeView, QStringLiteral("12"), Qt::UserRole));
    ASSERT_TRUE(SelectTreeKey(form->PrdTreeView, QStringLiteral("62"), Qt::UserRole));
    EXPECT_EQ(preset(), QStringLiteral("62,12"));
    ASSERT_TRUE(SelectTreeKey(form->TreeView, QStringLiteral("-1"), Qt::UserRole));
    ASSERT_TRUE(SelectTreeKey(form->PrdTreeView, QStringLiteral("-1"), Qt::UserRole));
    EXPECT_EQ(preset(), QStringLiteral(","));

    // Opened for a lookup with "brand,class": the input starts with them.
    form->ShowObject(QString(), Variant(QStringLiteral("62,111")), QString());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdNo")) + u',' + fieldText(form->datasetMaster, QStringLiteral("ClsNo")),
              QStringLiteral("62,111"));
    EXPECT_EQ(post(*form), QString());
    // Neither name nor code was typed: the save builds them from brand and class, 山牌 with 双门 and
    // SP with SM.
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsName || '/' || BrdClsCode FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '111'")),
              QStringLiteral("山牌双门/SPSM"));

    // The query panel: number exactly, name and code in part, the brand and the classes chosen.
    const auto query = [&](const char* edit, const QString& value) {
        return queriedKeys(*form, edit, value, "BrdClsNo").join(u',');
    };
    // All the numbers 51, 52 and 53 contain a 5, so an empty result shows that no partial match is
    // made.
    EXPECT_EQ(query("wwDBEdit6", QStringLiteral("5")), QString());
    EXPECT_EQ(query("wwDBEdit6", QStringLiteral("52")), QStringLiteral("52"));
    EXPECT_EQ(query("wwDBEdit4", QStringLiteral("空调")), QStringLiteral("52,53"));
    // Keys are joined in text order, which puts 1001 before 51.
    EXPECT_EQ(query("wwDBEdit5", QStringLiteral("SM")), QStringLiteral("1001,51")) << "the new one is 1001";
    EXPECT_EQ(query("PpCombox", QStringLiteral("62")), QStringLiteral("1001,53"));
    // The new category belongs to class 111, so class 12 still gives just the two inserted rows.
    EXPECT_EQ(query("SpLbCombox", QStringLiteral("12")), QStringLiteral("52,53"));
}

} // namespace

// The bodies above are parameterised and run only once their suite is instantiated, so a further
// suite needs a line of its own.
ORVIA_BOTH_BACKENDS(CodeListsTest);
