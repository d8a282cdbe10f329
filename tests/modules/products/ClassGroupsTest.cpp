// The class-group form: the tree holds the groups only, the middle list the
// last-level classes under the chosen group ("<全部>" first); grouping puts
// ungrouped classes in and takes them out with their paths; brand links make
// categories named brand + class and unlink only what nothing uses, all or
// nothing; planned marks are written on confirm only; a group moves with its
// whole subtree.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/products/ProductsModule.h"
#include "modules/products/classes/TTAF067Form.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Operates TTAF067Form through its actions, buttons and check lists and compares the lists it
// shows with the rows in TAF067 and TAF075. The chosen tree node fills DataSetResultShow, the
// current row there fills the brands in ADODataSetPrd, and the current brand narrows the
// categories in ADODataSetSort. Grouping, linking and plan setting are modes: one control opens
// them, a confirm or a cancel control closes them, and other parts of the form are disabled in
// between. Some tests write to the tables behind the form's back, to check what it re-reads on
// confirming or reloading.
class ClassGroupsTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // A base SetUp that skipped or failed still returns here, and the insert below must not
        // run then.
        if (IsSkipped() || HasFatalFailure()) return;
        // A last-level class of no group yet.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) "
                              "VALUES ('13', 'XY', '洗衣机', NULL, '/13/', '/洗衣机/', 3, 1, 1)"));
    }
    // Makes the class the current row of the middle list, on which the brand and category lists
    // depend. The assertion is fatal only inside this helper: after a failure the calling test
    // goes on with the row that was current.
    static void chooseClass(TTAF067Form& form, const char* cls)
    {
        ASSERT_TRUE(form.DataSetResultShow.Locate(QStringLiteral("ClsNo"), Variant(QString::fromLatin1(cls)))) << cls;
    }
    // Joins name, code and planned mark into one string, such as "山牌双门/SPSM/0". The mark comes
    // last, so the planned-mark test can read it with right(1).
    QString category(const char* brand, const char* cls)
    {
        return text(QStringLiteral("SELECT BrdClsName || '/' || BrdClsCode || '/' || CAST(PlanMark AS VARCHAR(1)) FROM TAF075 "
                                   "WHERE BrdNo = '%1' AND ClsNo = '%2'")
                        .arg(QLatin1String(brand), QLatin1String(cls)));
    }
};

TEST_P(ClassGroupsTest, TheTreeHoldsTheGroupsAndTheMiddleListTheGroupedClassesUnderTheChosenOne)
{
    // The registration has to run before the lookups by bill name.
    modules::products::registerProductsModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("TAF067")), &TTAF067Form::staticMetaObject);
    // A similar bill name must not lead to the same form.
    EXPECT_NE(GetBillClass(QStringLiteral("TAF067_3")), &TTAF067Form::staticMetaObject);
    auto form = make<TTAF067Form>();
    // The tree: the top and the two groups; never a last-level class.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    EXPECT_FALSE(form->SelectNode(QStringLiteral("111")));
    EXPECT_FALSE(form->SelectNode(QStringLiteral("13")));
    // Row "-1" is the "<全部>" entry and not a class. Node 11 drops 12, which hangs directly under
    // 1, and 13 appears nowhere because it has no group.
    const struct {
        const char* node;
        QStringList classes;
    } cases[] = {{"-1", {"-1", "111", "12"}}, {"1", {"-1", "111", "12"}}, {"11", {"-1", "111"}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(c.node)));
        EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), c.classes) << c.node;
    }
    // The query panel's name narrows them (a "%" typed matches itself).
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("wwDBEdit4"));
    ASSERT_TRUE(name);
    // "双" leaves 双门, which is class 111. Taken as a wildcard, "%" would leave 111 and 12 as well,
    // so only the "<全部>" row may remain.
    for (const auto& [typed, classes] : {std::pair{"双", QStringList{"-1", "111"}}, std::pair{"%", QStringList{"-1"}}}) {
        name->setText(QString::fromUtf8(typed));
        ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
        form->LoadLastClasses();
        EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), classes) << typed;
    }
    // The filter has to be emptied and the list reloaded, or the checks below would still see the
    // narrowed list.
    name->clear();
    form->LoadLastClasses();
    // "<全部>" first: the brands of every class of the group, a brand narrowing the categories.
    form->DataSetResultShow.First();
    EXPECT_EQ(form->CurrentClass(), TTAF067Form::AllKey);
    // Category 51 is the only one in the group so far and belongs to brand 61, hence one brand
    // after the "-1" row.
    EXPECT_EQ(listed(form->ADODataSetPrd, "PrdBrdNo"), (QStringList{"-1", "61"}));
    // The row is written past the form, so the form knows nothing of it until LoadLastClasses
    // reads again.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'SPSM', '山牌双门', '62', '111', 0, 1)"));
    form->LoadLastClasses();
    EXPECT_EQ(listed(form->ADODataSetSort, "BrdClsNo"), (QStringList{"51", "52"}));
    // The new row 52 is of brand 62. Making that brand current drops 51, which belongs to 61.
    ASSERT_TRUE(form->ADODataSetPrd.Locate(QStringLiteral("PrdBrdNo"), Variant(QStringLiteral("62"))));
    EXPECT_EQ(listed(form->ADODataSetSort, "BrdClsNo"), QStringList{"52"});
    // A class without brands offers linking only.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    // Class 12 has no category, so not even the "-1" row is offered in the brand list.
    chooseClass(*form, "12");
    EXPECT_TRUE(form->ADODataSetPrd.IsEmpty());
    EXPECT_TRUE(form->ADODataSetSort.IsEmpty());
    EXPECT_FALSE(form->BTCancelRelation->isEnabled());
    EXPECT_TRUE(form->BTSettingRelation->isEnabled());
}

TEST_P(ClassGroupsTest, GroupingPutsUngroupedClassesInAndTakesThemOutWithTheirPaths)
{
    auto form = make<TTAF067Form>();
    // The node chosen here is the group that the classes are put into later: 13 ends up under 11.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), (QStringList{"-1", "111"}));
    // The same middle list now serves as the list to choose from, so its content changes with the
    // mode.
    EXPECT_TRUE(form->Action(QStringLiteral("ActsetLastClsMark"))->Execute());
    EXPECT_EQ(form->GroupingMode(), TTAF067Form::Grouping::PutIn);
    // Only the classes of no group are offered, and the tree and the other panels are locked.
    EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), QStringList{"13"});
    EXPECT_FALSE(form->TreeView()->isEnabled());
    EXPECT_FALSE(form->Panel1->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isEnabled());
    // The choice is made by ticking, and nothing reaches the table before ActokLastClsMark.
    form->ClassChoice()->Select(Variant(QStringLiteral("13")));
    EXPECT_TRUE(form->Action(QStringLiteral("ActokLastClsMark"))->Execute());
    EXPECT_EQ(form->GroupingMode(), TTAF067Form::Grouping::Off);
    // Parent, number path and name path are joined without a separator: "11", then "/1/11/13/",
    // then "/家电/冰箱/洗衣机/". This explains the double slash in the expected text.
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo || NoPath || NamePath FROM TAF067 WHERE ClsNo = '13'")),
              QStringLiteral("11/1/11/13//家电/冰箱/洗衣机/"));
    EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), (QStringList{"-1", "111", "13"}));
    EXPECT_TRUE(form->TreeView()->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->isEnabled());

    // Cancelled, nothing changes; confirmed, the checked class leaves its group.
    for (bool confirm : {false, true}) {
        EXPECT_TRUE(form->Action(QStringLiteral("ActCancelLastClsMark"))->Execute());
        // While classes are being taken out, the list has no "-1" row, only the classes that are
        // in the group.
        EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), (QStringList{"111", "13"})) << confirm;
        form->ClassChoice()->Select(Variant(QStringLiteral("13")));
        EXPECT_TRUE(form->Action(QString::fromLatin1(confirm ? "ActokLastClsMark" : "Actcancelset"))->Execute());
        // The parent becomes NULL when the class leaves, and joining NULL to a string gives NULL,
        // so COALESCE puts "-" in its place. The path goes back to "/13/", as SetUp wrote it.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentClsNo, '-') || NoPath FROM TAF067 WHERE ClsNo = '13'")),
                  confirm ? QStringLiteral("-/13/") : QStringLiteral("11/1/11/13/"));
    }
    EXPECT_EQ(listed(form->DataSetResultShow, "ClsNo"), (QStringList{"-1", "111"}));
}

TEST_P(ClassGroupsTest, BrandLinksMakeNamedCategoriesAndUnlinkOnlyWhatNothingUsesAllOrNothing)
{
    auto form = make<TTAF067Form>();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    chooseClass(*form, "111");
    // Linking offers the brands not linked yet; a brand that meanwhile got its category gets no second one.
    form->BTSettingRelation->click();
    EXPECT_EQ(form->RelationMode(), TTAF067Form::Relation::Adding);
    EXPECT_EQ(listed(form->ADODataSetPrd, "PrdBrdNo"), QStringList{"62"});
    // The class must not change while brands are being chosen for it, so the middle list is
    // locked.
    EXPECT_FALSE(form->GridResultShow->isEnabled());
    form->BrandChoice()->Select(Variant(QStringLiteral("62")));
    form->BTSureRelation->click();
    // Name and code are put together from brand and class: 山牌 with 双门, and SP with SM. A new
    // category starts without the planned mark.
    EXPECT_EQ(category("62", "111"), QStringLiteral("山牌双门/SPSM/0"));
    EXPECT_EQ(listed(form->ADODataSetPrd, "PrdBrdNo"), (QStringList{"61", "62"}));
    EXPECT_EQ(form->RelationMode(), TTAF067Form::Relation::None);
    // Removes the link behind the form, so that brand 62 is on offer again for the second round.
    direct(QStringLiteral("DELETE FROM TAF075 WHERE BrdNo = '62'"));
    form->BTSettingRelation->click();
    form->BrandChoice()->Select(Variant(QStringLiteral("62")));
    // The order matters: the rival row arrives after 62 was ticked and before the confirm, so only
    // a check made at the confirm can notice it. Row 59 also serves as brand 62's category in the
    // unlink cases below.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('59', 'X', '别处的', '62', '111', 0, 1)"));
    form->BTSureRelation->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdNo = '62' AND ClsNo = '111'")), 1);

    // Unlinking: a category a product names stops the whole unlink; a series does the same.
    const struct {
        QStringList unchecked;
        const char* seriesOf;
        QString message;
        int left;
    } cases[] = {
        {{"61", "62"}, nullptr, QStringLiteral("品牌类别 '海牌双门' 已被商品设置引用，不能取消关联"), 2},
        {{"62"}, "59", QStringLiteral("品牌类别 '别处的' 已被商品系列设置引用，不能取消关联"), 2},
        {{"62"}, nullptr, QString(), 1},
    };
    for (const auto& c : cases) {
        // Removes the series of the case before, which would otherwise block the last case too.
        direct(QStringLiteral("DELETE FROM TAF065"));
        if (c.seriesOf)
            direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) "
                                  "VALUES ('41', 'XL', '系列', '%1', 1)")
                       .arg(QLatin1String(c.seriesOf)));
        form->BTCancelRelation->click();
        ASSERT_EQ(form->RelationMode(), TTAF067Form::Relation::Removing);
        // Removal starts with each linked brand ticked, so a confirm without any change would
        // unlink nothing.
        EXPECT_EQ(form->BrandChoice()->SelectedCount(), 2);
        for (const QString& brand : c.unchecked) form->BrandChoice()->Unselect(Variant(brand));
        boxes.requests.clear();
        form->BTSureRelation->click();
        // An accepted unlink shows no box, and calling last() on an empty list is not allowed,
        // hence the test for empty first.
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, c.message);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE ClsNo = '111'")), c.left) << c.message.toStdString();
        // A refused unlink stays open for another choice.
        if (!c.message.isEmpty()) form->BTCancelSetting->click();
        EXPECT_EQ(form->RelationMode(), TTAF067Form::Relation::None);
    }
    EXPECT_EQ(listed(form->ADODataSetSort, "BrdClsNo"), QStringList{"51"});
}

TEST_P(ClassGroupsTest, PlannedMarksAreWrittenOnConfirmOnly)
{
    auto form = make<TTAF067Form>();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    chooseClass(*form, "111");
    // The cancelled pass runs first and must leave the mark at 0, so the confirmed pass starts
    // from 0 and its change to 1 is a real one.
    for (bool confirm : {false, true}) {
        form->BTPlanSetting->click();
        EXPECT_FALSE(form->Panel1->isEnabled());
        ASSERT_TRUE(form->ADODataSetSort.Locate(QStringLiteral("BrdClsNo"), Variant(QStringLiteral("51"))));
        type(form->ADODataSetSort, "PlanMark", Variant(true));
        // Posting stores the mark in the dataset only; the check after it shows that the table
        // still holds 0.
        form->ADODataSetSort.Post();
        EXPECT_EQ(category("61", "111").right(1), QStringLiteral("0"));
        (confirm ? form->BTSurePlan : form->BTCancelPlan)->click();
        EXPECT_EQ(category("61", "111").right(1), confirm ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_TRUE(form->Panel1->isEnabled());
        // The mark can be typed only while planning is open. Both ways out must lock the column
        // again.
        EXPECT_TRUE(form->ADODataSetSort.FieldByName(QStringLiteral("PlanMark")).ReadOnly());
    }
}

TEST_P(ClassGroupsTest, AGroupIsSavedWithItsFieldsAndMovesWithItsWholeSubtree)
{
    auto form = make<TTAF067Form>();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ClsName", QStringLiteral("厨电"));
    // Only the name was typed, so the post is refused for the missing code. The comparison looks
    // at the end of the message and leaves open what stands before it.
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("\"类别助记码\" 没有填写！")));
    // The input is started again and both fields are typed anew, rather than going on from the
    // refused one.
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ClsName", QStringLiteral("厨电"));
    type(*form, "ClsCd", QStringLiteral("CD"));
    EXPECT_EQ(post(*form), QString());
    // The form gives out the number itself, so the test finds it by the name just saved.
    const QString added = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '厨电'"));
    // A group stays a group, without children too.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) || ParentClsNo || NamePath FROM TAF067 WHERE ClsNo = '%1'").arg(added)),
              QStringLiteral("01/家电/厨电/"));
    EXPECT_TRUE(form->SelectNode(added));
    // The parent is shown by code and name; every class is an item "code name<TAB>number".
    EXPECT_TRUE(form->wwDBComboBox1->Items().contains(QStringLiteral("CD 厨电\t") + added));
    EXPECT_EQ(form->QueryParentCombo->Items(), form->wwDBComboBox1->Items());
    // The box displays code and name only, while its item also carries the number after a tab.
    EXPECT_EQ(form->wwDBComboBox1->text(), QStringLiteral("JD 家电"));
    EXPECT_FALSE(form->wwDBComboBox1->isEnabled());
    // The fatal check keeps the next line from reading the text of an action that was not found.
    ASSERT_NE(form->NewMenu()->findChild<QAction*>(QStringLiteral("N1")), nullptr);
    EXPECT_EQ(form->NewMenu()->findChild<QAction*>(QStringLiteral("N1"))->text(), QStringLiteral("新增下级")) << "adds below the chosen group";

    // Dropped on the top, a group and everything below it start at the top.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("11")));
    form->DropOn(TTAF067Form::TopKey);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentClsNo, '-') || NoPath || NamePath FROM TAF067 WHERE ClsNo = '11'")),
              QStringLiteral("-/11//冰箱/"));
    // 111 was not selected itself, yet its path is cut from "/1/11/111/" to "/11/111/" along with
    // its parent's.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAF067 WHERE ClsNo = '111'")), QStringLiteral("/11/111//冰箱/双门/"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) FROM TAF067 WHERE ClsNo = '1'")), QStringLiteral("0"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassGroupsTest);
