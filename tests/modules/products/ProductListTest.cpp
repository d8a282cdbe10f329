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
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/products/categories/TTAF068_KForm.h"
#include "modules/products/products/TProductSeriesDialog.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QTest>
#include "platform/ui/DBControls.h"
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include "modules/products/common/TSetHoverButton.h"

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

// Drives the product list form through its own controls, actions and menus and checks what it then
// shows or stores. A case usually writes its rows with direct SQL, makes the form, operates it,
// and reads back the form's datasets or the tables. Dialogs are answered from inside: RunDialog
// and RunForm receive the opened dialog, boxes.answers queues replies to message boxes and
// boxes.requests keeps what was asked. Rows written after the form is made are not in it until
// something refreshes it, so the order of SQL, make and refresh matters in each case. Products
// 9001 and 9002 are there from the start.
class ProductListTest : public ProductsTest {
protected:
    // Walks the whole result dataset and returns the product numbers sorted as text, so
    // expectations do not depend on the list's own order. The walk leaves the cursor at the end; a
    // case that needs a current product has to Locate it afterwards.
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
    // GetBillClass below can only find what has been registered, so this comes before the loop.
    registerProductsModule();
    // Pairs of bill code and class name. Several codes share one class: TAF068, TAF068_BM and
    // TAF068_CCP all open TTAF068Form.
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
        // className() carries the namespace in front, so only the tail is compared.
        EXPECT_TRUE(QString::fromLatin1(meta->className()).endsWith(QString::fromLatin1(cls)));
        // newInstance returns null when the class has no invokable default constructor; the cast
        // then gives null too and the assertion after it stops the case. The unique_ptr destroys
        // each form before the next code is tried.
        std::unique_ptr<QObject> made(meta->newInstance());
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_TRUE(form);
        // The data module is handed over before Initialize, and the form has to have its result
        // dataset open once it is shown.
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
    }
}

TEST_P(ProductListTest, TheTreeTheBrandFilterAndTheNameWordsNarrowTheList)
{
    // 9003 carries category 51 and so has a class and a brand; 9004 has no category and so
    // neither. The names are chosen for the word search below: 9003 holds 小 as well as 冰箱, and
    // 9004 has "100x" where a search for "100%" must not match.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, BrdClsNo, StopUseState) "
                          "VALUES ('9003', 'BX-3', '双门 小冰箱', '71', '51', 1), ('9004', 'ZJ-2', '100x纯棉毛巾', '71', NULL, 1)"));
    auto form = make<TTAF068Form>();
    form->RebuildClassTree();
    form->RefreshProductList();
    EXPECT_EQ(listed(*form), QStringList({"9001", "9002", "9003", "9004"}));
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("-2"))) << "待分类 is offered while some product has no class path";
    EXPECT_EQ(listed(*form), QStringList({"9002", "9004"}));
    // Neither new product names a class itself: 9003 comes under class 11 through its category 51,
    // as 9001 does.
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("11")));
    EXPECT_EQ(listed(*form), QStringList({"9001", "9003"}));
    // Back to the root, so that the brand choices below are tested without a class narrowing them
    // as well.
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("-1")));

    // No refresh is called here: changing the brand box has to reload the list by itself, as
    // choosing a tree node does. The name box below is followed by an explicit RefreshProductList.
    form->cmbBrand->setCurrentIndex(form->cmbBrand->findData(QStringLiteral("0")));
    EXPECT_EQ(listed(*form), QStringList({"9002", "9004"}));
    form->cmbBrand->setCurrentIndex(form->cmbBrand->findData(QStringLiteral("61")));
    EXPECT_EQ(listed(*form), QStringList({"9001", "9003"}));
    // Index 0 is the entry without a brand filter; left on 61, the words expected to find 9002
    // would find nothing.
    form->cmbBrand->setCurrentIndex(0);

    // Words are split at the space, must all occur, and may stand in any order: "冰箱 小" drops 9001
    // (双门冰箱), which has only the first. "100%" gives 9002 alone; were "%" a wildcard, the "100x"
    // of 9004 would match too. The quote in "O'Neil" has to reach the query as a character, not
    // end the string.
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
    // With category 51 on all four products nothing is left for 待分类, so selecting its node now
    // returns false.
    form->RebuildClassTree();
    EXPECT_FALSE(form->SelectTreeNode(QStringLiteral("-2")));
}

TEST_P(ProductListTest, TheMenusHoldTheirEntriesAndSetAndGatherHideWithoutOne)
{
    auto form = make<TTAF068Form>();
    // Collects the captions of the visible entries in menu order. An entry that opens a submenu is
    // named by the submenu's title, since its caption belongs to that menu.
    const auto captions = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            if (a->isVisible()) out << (a->menu() ? a->menu()->title() : a->text());
        return out;
    };
    EXPECT_EQ(captions(form->SetMenu), (QStringList{"设置价格", "设置品类", "设置系列", "设置入库检验标识", "设置序列号管理标识"}));
    EXPECT_EQ(captions(form->ViewMenu), (QStringList{"查看库存", "查看修改日志", "字段分类"}));
    EXPECT_TRUE(captions(form->OtherMenu).contains(QStringLiteral("归集")));
    EXPECT_TRUE(form->LabCount()->text().startsWith(QStringLiteral("记录数:")));
    EXPECT_TRUE(form->Action(QStringLiteral("actSetMenu"))->isVisible());
    // Hides each entry by hand and lets UpdateMenuActions draw the conclusion: the set menu's
    // action goes with its last visible entry, while the gather menu, whose entries were not
    // touched, stays.
    for (QAction* a : form->SetMenu->actions()) a->setVisible(false);
    form->UpdateMenuActions();
    EXPECT_FALSE(form->Action(QStringLiteral("actSetMenu"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("actGatherMenu"))->isVisible());
}

TEST_P(ProductListTest, AClassAddedInTheLookupsMaintenanceFormIsInTheTreeAtOnce)
{
    auto form = make<TTAF068Form>();
    auto* lookup = form->findChild<TvqDBLookUpComboBox2*>(QStringLiteral("cmbClsNo"));
    ASSERT_NE(lookup, nullptr);
    // The hook is called directly below, so it must be set; this also proves that the form
    // connected itself to the lookup.
    ASSERT_TRUE(lookup->OnAfterNewForm);
    // Written after the form was made, so its tree cannot know class 13 yet. Only the hook, called
    // as it would be after the maintenance form, can bring it in.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) "
                          "VALUES ('13', 'XYJ', '洗衣机', '1', '/1/13/', '/家电/洗衣机/', 3, 1, 1)"));
    lookup->OnAfterNewForm(nullptr);
    QStringList names;
    // The iterator visits nodes at every depth; 洗衣机 lies under class 1, so looking at the top
    // level alone would miss it.
    for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it) names << (*it)->text(0);
    EXPECT_TRUE(names.join(u',').contains(QStringLiteral("洗衣机"))) << names.join(u',').toStdString();
}

TEST_P(ProductListTest, TheStockOfTheTickedProductsIsListedPerDepot)
{
    // Gives 9002 a stock of 7 in depot 81, which the expected rows name 总库. The rows of 9001, 5
    // and 0, are there already.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '81', '9002', 7)"));
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->RowSelect());
    for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
    QStringList rows;
    // Takes the place of running the dialog. The rows are copied out as text during the call,
    // because the dialog is only lent to the callback. The cast is unchecked and relies on
    // ShowStock opening this class of dialog.
    form->RunDialog = [&](QDialog& d) {
        auto& stock = static_cast<TProductStockDialog&>(d);
        for (stock.StockDataSet.First(); !stock.StockDataSet.Eof(); stock.StockDataSet.Next())
            rows << stock.StockDataSet.FieldByName(QStringLiteral("PrdWithinNo")).AsString() + u'@' +
                        stock.StockDataSet.FieldByName(QStringLiteral("DepotName")).AsString() + u'=' +
                        QString::number(stock.StockDataSet.FieldByName(QStringLiteral("SepDepotStNum")).AsFloat());
    };
    form->ShowStock();
    // The rows are not sorted here, so the order by product and then depot is part of the check.
    // The depot with a stock of 0 is listed as well.
    EXPECT_EQ(rows, QStringList({QStringLiteral("9001@总库=5"), QStringLiteral("9001@虚拟库=0"), QStringLiteral("9002@总库=7")}));
}

TEST_P(ProductListTest, TheBatchMarksSetBothWaysOnTheTickedProductsAndOnlyMarkColumns)
{
    // Puts every product at mark 1 and group 2, so that a clearing shows in both columns. 9003 is
    // added with the same values but never ticked, and shows whether a write reaches past the
    // chosen products.
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = 2"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, ListNoManageMark, ListNoGroup, "
                          "StopUseState) VALUES ('9003', 'ZJ-3', '未勾选', '71', 0.13, 1, 2, 1)"));
    auto form = make<TTAF068Form>();
    // Cleared, then set again; cancelled, nothing changes.
    const struct {
        bool set;
        bool confirm;
        // Products with the mark in the whole table after the round, 9003 included. All three
        // start marked: clearing the two ticked ones leaves 1, setting them again gives 3, and the
        // cancelled clearing leaves 3.
        int marked;
    } rounds[] = {{false, true, 1}, {true, true, 3}, {false, false, 3}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.set);
        for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
        // Each round must start from exactly the two ticked products, whatever the round before
        // did to the ticks.
        ASSERT_EQ(form->ChosenProducts().size(), 2);
        // Shows that the callback ran. If no dialog opened, the checks inside it would be skipped
        // without a failure.
        bool opened = false;
        form->RunDialog = [&](QDialog& d) {
            auto& marks = static_cast<TTAF068SetMarkDialog&>(d);
            opened = true;
            EXPECT_EQ(marks.windowTitle(), QStringLiteral("设置序列号管理标识"));
            EXPECT_TRUE(marks.rbSet->isChecked()) << "the first choice is taken";
            (r.set ? marks.rbSet : marks.rbClear)->setChecked(true);
            auto* buttons = marks.findChild<QDialogButtonBox*>();
            // A fatal assertion returns from the enclosing function, here only the lambda, which
            // is possible because the lambda returns nothing.
            ASSERT_TRUE(buttons);
            buttons->button(r.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
        form->SetProductMark(QStringLiteral("ListNoManageMark"), QStringLiteral("需序列号管理"), QStringLiteral("不需序列号管理"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE ListNoManageMark = 1")), r.marked);
    }
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListNoGroup FROM TAF068 WHERE PrdWithinNo = '9003'")), QStringLiteral("2")) << "not ticked";
    // The second round set the mark again but did not bring the group back: 9001 and 9002 stay
    // without one, while 9003 keeps its 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE ListNoGroup IS NULL")), 2) << "cleared with the mark";
    // The column argument must be the name of a mark column. This text holds a second assignment,
    // which would rename the product if it went into the statement as it stands; it has to throw,
    // and the name read next is unchanged.
    EXPECT_THROW(SetProductMarks(dm->DBConn, QStringLiteral("PrdNm = 'x', CheckMark"), true, {QStringLiteral("9001")}), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("双门冰箱"));
}

// A batch setting over the list is a modification of the products: the server
// refuses it, inside its batch, to an operator without that right on the object.
TEST_P(ProductListTest, TheBatchCategoryChangeNeedsTheModifyRightOnTheProducts)
{
    const int products = dm->GetObjectNoOfBillKind(QStringLiteral("TAF068"));
    ASSERT_GT(products, 0);
    // The operator's rights on this object are removed first, so that the two inserted next are
    // the only ones, whatever was seeded.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(products));
    // arg() replaces every occurrence of %1, so one argument fills both rows.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '101'), (2, %1, '201')").arg(products));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The login on the connection decides what the server allows, while LoginInfo is the client's
    // own record of the operator; both have to name operator 2 before the form is made.
    dm->LoginInfo.LoginID = 2;
    auto form = make<TTAF068Form>();
    const auto tick = [&] {
        for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
    };
    tick();
    // An empty category means clearing. 9001 is the product that shows the refusal, since it has
    // category 51 to lose.
    form->SetCategoryOfChosen(QString());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存数据失败"));
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("51")) << "nothing changed";

    // The right given, and the rights version moved on as a rights procedure does.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '203')").arg(products));
    // Deleting before inserting works whether or not the counter row exists, with the same
    // statements on both backends.
    direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
    direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', 1000)"));
    // Emptied so that the check below speaks of the second attempt only: a successful change shows
    // no message. The same form and login are used again, so the new right has to take effect
    // without logging in anew.
    boxes.requests.clear();
    tick();
    form->SetCategoryOfChosen(QString());
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE BrdClsNo IS NOT NULL")), 0);
}


TEST_P(ProductListTest, TheConditionPanelNarrowsTheLoadedRows)
{
    // 'F-77' lets the condition "F-7" show that part of a factory number is enough. 9002 keeps its
    // check mark unset and is the answer to the opposite choice.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1, FactNo = 'F-77' WHERE PrdWithinNo = '9001'"));
    // The plan mark belongs to the category, not the product. 9001 is found by JH through category
    // 51; 9002 has no category and counts as FJH.
    direct(QStringLiteral("UPDATE TAF075 SET PlanMark = 1 WHERE BrdClsNo = '51'"));
    // The date condition keeps products sold on or after the typed day. From 2026-02-01 on, the
    // sale S1 of 2026-03-01 brings in 9001; from 2026-04-01 on it is too early, and S2 of
    // 2026-05-01 is of kind TBC003_4 and is not counted, so nothing remains.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt) VALUES ('TBC003', 'S1', '2026-03-01'), "
                          "('TBC003_4', 'S2', '2026-05-01')"));
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo) VALUES ('TBC003', 'S1', 1, '9001'), "
                          "('TBC003_4', 'S2', 1, '9002')"));
    auto form = make<TTAF068Form>();
    const struct {
        QWidget* control;
        const char* value;
        QStringList expected;
    } cases[] = {
        {form->edtQPrdWithinNo, "9002", {"9002"}},   {form->edtQPrdNm, "毛巾", {"9002"}},
        {form->edtQPrdCode, "BX", {"9001"}},        {form->edtQFactNo, "F-7", {"9001"}},
        {form->edtQTaxrate, "0.13", {"9002"}},      {form->cmbQCheckMark, "1", {"9001"}},
        {form->cmbQCheckMark, "0", {"9002"}},       {form->cmbQListNoMark, "1", {}},
        {form->cmbQPlanMark, "JH", {"9001"}},       {form->cmbQPlanMark, "FJH", {"9002"}},
        {form->edtQSaleDate, "2026-02-01", {"9001"}} /* the service income bill does not count */,
        {form->edtQSaleDate, "2026-04-01", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control->objectName().toStdString()) + "=" + c.value);
        // A combo box is set by the key stored with the entry, not by its caption. Everything else
        // in the table is taken to be a line edit without a check, so another kind of control
        // would need its own branch.
        if (auto* box = qobject_cast<QComboBox*>(c.control)) box->setCurrentIndex(box->findData(QString::fromLatin1(c.value)));
        else static_cast<QLineEdit*>(c.control)->setText(QString::fromUtf8(c.value));
        // What the condition window's 确定 does.
        form->ApplyConditionPanel();
        EXPECT_EQ(listed(*form), c.expected);
        // Each condition is undone before the next, otherwise they would add up and the later
        // expectations would fail. Index 0 is the entry that filters nothing.
        if (auto* box = qobject_cast<QComboBox*>(c.control)) box->setCurrentIndex(0);
        else static_cast<QLineEdit*>(c.control)->clear();
    }
    form->ApplyConditionPanel();
    EXPECT_EQ(listed(*form), QStringList({"9001", "9002"})) << "cleared, every loaded row again";
}

TEST_P(ProductListTest, TheFiltersOfferWhatTheClassAndTheBrandHoldAndShowOnlyWithCategories)
{
    // Adds a second category, 52, for brand 62 in class 12. Each category then gets one series, 31
    // under 51 and 32 under 52, so every narrowing shows in the keys offered.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'SPKT', '山牌空调', '62', '12', 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                          "('31', 'A', '静音系列', '51', 1), ('32', 'B', '变频系列', '52', 1)"));
    useCategories(true);
    auto form = make<TTAF068Form>();
    // Returns the keys of the entries that come from the tables. The first two entries of the box
    // are fixed choices and are skipped, so a box offering nothing else gives an empty list.
    const auto offered = [](QComboBox* box) {
        QStringList keys;
        for (int i = 2; i < box->count(); ++i) keys << box->itemData(i).toString();
        return keys;
    };
    // What narrows what: the class narrows the categories but not the series (11 leaves 51, yet 31
    // and 32); the brand narrows both (62 leaves 52 and 32), and brand "0" empties both; the
    // category narrows the series alone (51 leaves 31) while the other categories stay on offer.
    const struct {
        const char* node;
        const char* brand;
        const char* category;
        QStringList categories, series;
    } cases[] = {{"-1", "", "", {"51", "52"}, {"31", "32"}}, {"11", "", "", {"51"}, {"31", "32"}},
                 {"12", "", "", {"52"}, {"31", "32"}},       {"-1", "62", "", {"52"}, {"32"}},
                 {"-1", "0", "", {}, {}},                    {"-1", "", "51", {"51", "52"}, {"31"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + "/" + c.brand + "/" + c.category);
        ASSERT_TRUE(form->SelectTreeNode(QString::fromLatin1(c.node)));
        // findData gives -1 for a key that is not there, which would leave the box with no entry
        // selected; max turns that into index 0. The brand is set before the category because it
        // decides which categories can be looked up on the next line.
        form->cmbBrand->setCurrentIndex(std::max(0, form->cmbBrand->findData(QString::fromLatin1(c.brand))));
        form->cmbCategory->setCurrentIndex(std::max(0, form->cmbCategory->findData(QString::fromLatin1(c.category))));
        EXPECT_EQ(offered(form->cmbCategory), c.categories);
        EXPECT_EQ(offered(form->cmbSeries), c.series);
    }
    // isVisibleTo asks whether the panel would be visible if the form were, so the form need not
    // be on the screen.
    EXPECT_TRUE(form->FilterPanel()->isVisibleTo(form.get()));
    EXPECT_TRUE(form->TreePanel()->isVisibleTo(form.get()));

    // The setting and the empty class table are in place before a second form is made, so this
    // shows how a form starts out under them.
    useCategories(false);
    direct(QStringLiteral("DELETE FROM TAF067"));
    auto plain = make<TTAF068Form>();
    EXPECT_FALSE(plain->FilterPanel()->isVisibleTo(plain.get())) << "without categories in use";
    EXPECT_FALSE(plain->TreePanel()->isVisibleTo(plain.get())) << "no class to choose";
}

TEST_P(ProductListTest, AClassIsDroppedOnlyWhereItCanMove)
{
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("11")));
    // Targets for class 11, which lies under class 1: its present parent, itself and its own child
    // 111 are refused, the last because the tree would become a loop. 待分类 and an empty key are no
    // classes. The sibling 12 and the root can take it.
    const std::pair<const char*, bool> targets[] = {{"1", false}, {"11", false}, {"111", false}, {"-2", false},
                                                    {"12", true},  {"-1", true},  {"", false}};
    for (const auto& [target, can] : targets) EXPECT_EQ(form->CanDropClassOn(QString::fromLatin1(target)), can) << target;
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("-1")));
    EXPECT_FALSE(form->CanDropClassOn(QStringLiteral("12"))) << "the root does not move";
}

TEST_P(ProductListTest, TheCategoryAndSeriesDialogsSetTheChosenProducts)
{
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                          "('31', 'A', '静音系列', '51', 1)"));
    auto form = make<TTAF068Form>();
    const auto tick = [&] {
        for (const char* key : {"9001", "9002"}) form->RowSelect()->Select(QString::fromLatin1(key));
    };
    // No: the dialog stays; Yes with a category: both products get it; Yes with none: cleared.
    const struct {
        const char* category;
        int answer;
        const char* question;
        // Products with category 51 after the round. It starts at 1, with 9001; No leaves that,
        // Yes gives it to 9002 as well, and Yes with no category clears both to 0.
        int categorised;
    } rounds[] = {{"51", IDNO, "是否要将商品的品牌类别设置为", 1}, {"51", IDYES, "是否要将商品的品牌类别设置为", 2},
                  {"", IDYES, "是否要将商品的品牌类别清空?", 0}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.answer);
        tick();
        form->RunForm = [&](TvqRootForm& f) {
            auto& dialog = static_cast<TTAF068_KForm&>(f);
            // Reset so that the value returned below comes from Confirm alone; after the answer No
            // it remains mrNone and nothing is saved.
            dialog.setModalResult(mrNone);
            dialog.cmbCategory->SetValue(QString::fromLatin1(r.category));
            // The answer has to be queued before Confirm, which asks its question during the call.
            boxes.answers = {r.answer};
            dialog.Confirm();
            EXPECT_TRUE(boxes.requests.last().text.startsWith(QString::fromUtf8(r.question))) << boxes.requests.last().text.toStdString();
            return dialog.ModalResult();
        };
        ASSERT_TRUE(form->Action(QStringLiteral("actSetBrdCls"))->Execute());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE BrdClsNo = '51'")), r.categorised);
        // Ticks must not carry over: the series part below counts on none being left, because then
        // the current row is the one changed.
        if (form->RowSelect()) form->RowSelect()->UnselectAll();
    }

    // Makes 9002 the current product. With nothing ticked the series goes to it alone, which the
    // count of 1 at the end confirms.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9002"))));
    form->RunForm = [&](TvqRootForm& f) {
        auto& dialog = static_cast<TProductSeriesDialog&>(f);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("商品系列设置"));
        dialog.cmbSeries->SetValue(QStringLiteral("31"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actSetCatena"))->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT PrdCatenaNo FROM TAF068 WHERE PrdWithinNo = '9002'")), QStringLiteral("31"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCatenaNo IS NOT NULL")), 1) << "no tick: the current one";
}

TEST_P(ProductListTest, TheColumnGroupsStartHiddenAndFollowTheirBoxes)
{
    auto form = make<TTAF068Form>();
    // A field without a column counts as not shown, the same as a hidden column.
    const auto shown = [&](const char* field) {
        TColumn* c = form->ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(field));
        return c && c->Visible();
    };
    for (const char* field : {"ConsultCost", "PrdWeight", "MinStock", "StopUseState", "FactNo"}) EXPECT_FALSE(shown(field)) << field;
    EXPECT_TRUE(shown("PrdNm"));
    // Box 1 governs ConsultCost but not PrdWeight, so checking it must leave the other group
    // hidden.
    form->GroupBoxes[1]->setChecked(true);
    EXPECT_TRUE(shown("ConsultCost"));
    EXPECT_FALSE(shown("PrdWeight"));
    form->GroupBoxes[1]->setChecked(false);
    EXPECT_FALSE(shown("ConsultCost"));
    // 设置 offers the structure manager's four pages.
    ASSERT_TRUE(form->SetBtn);
    QStringList entries;
    for (QAction* a : form->SetBtn->PopupMenu()->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({"商品类别设置", "商品品牌设置", "商品品类设置", "商品系列设置"}));
}


TEST_P(ProductListTest, AProductWithoutCategoryShowsItsOwnClassAndMeasuresTakeOnlyNumbers)
{
    // 9003 has a class of its own, 12, and no category to derive one from.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, PrdClsNo, Taxrate, StopUseState) "
                          "VALUES ('9003', 'KT-1', '挂式空调', '71', '12', 0.13, 1)"));
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9003"))));
    // The master dataset follows the row located in the list, and its ClsNo falls back to the
    // product's own class.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ClsNo")).AsString(), QStringLiteral("12"));
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9003"));
    // Changing only the name must not lose that class when the record is saved; the stored
    // PrdClsNo is read back for this.
    type(*form, "PrdNm", Variant(QStringLiteral("挂式空调 大")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PrdClsNo FROM TAF068 WHERE PrdWithinNo = '9003'")), QStringLiteral("12"));
    // Field, typed text and whether it survives: a minimum stock may have decimals, a stock cycle
    // is whole ("3.5" is refused), and a height takes no minus sign.
    const std::tuple<const char*, const char*, bool> typed[] = {
        {"MinStock", "12.5", true}, {"MinStock", "1a", false}, {"StockCyc", "30", true}, {"StockCyc", "3.5", false}, {"PrdHeight", "-1", false}};
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9003"));
    for (const auto& [field, value, accepted] : typed) {
        auto* box = qobject_cast<TDBEdit*>(form->MasterControl(QString::fromLatin1(field)));
        ASSERT_TRUE(box) << field;
        box->clear();
        // Typed key by key, because setText would go past the checks made on input. A refused key
        // leaves the text shorter than what was typed, so "1a" no longer equals the box's content.
        QTest::keyClicks(box, QString::fromLatin1(value));
        EXPECT_EQ(box->text() == QLatin1String(value), accepted) << field << " " << value << " -> " << box->text().toStdString();
    }
    // Leaves the edit without saving the trial values.
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ProductListTest, AStartOrStopTheServerRefusesShowsItsReasonAndKeepsTheStateAndTheRow)
{
    // An operator who may see and add products but not change them.
    const int products = dm->GetObjectNoOfBillKind(QStringLiteral("TAF068"));
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(products));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '101'), (2, %1, '201')").arg(products));
    // 9002 is stopped, so that starting it can be tried beside stopping 9001, which is in use.
    direct(QStringLiteral("UPDATE TAF068 SET StopUseState = 0 WHERE PrdWithinNo = '9002'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = make<TTAF068Form>();
    // The loop has to find the stopped 9002 as well as 9001, so the list is first switched through
    // actAll.
    form->Action(QStringLiteral("actAll"))->Execute();
    for (const auto& [product, start] : {std::pair{"9001", false}, std::pair{"9002", true}}) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QString::fromLatin1(product)))) << product;
        const uint8_t before = form->GetFormState();
        boxes.requests.clear();
        // Two boxes are expected for each attempt, the question and then the server's reason, so
        // two answers are queued.
        boxes.answers = {IDOK, IDOK};
        auto& table = static_cast<TvqBaseCustomizeTableForm&>(*form);
        start ? table.SetStartUse() : table.SetStopUse();
        ASSERT_EQ(boxes.requests.size(), 2) << product;
        EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("\r\n操作失败"))) << boxes.requests.last().text.toStdString();
        EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("提示"));
        EXPECT_EQ(form->GetFormState(), before);
        // count reads the state itself here, not a number of rows: the refused start leaves 9002
        // at 0 and the refused stop leaves 9001 at 1.
        EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF068 WHERE PrdWithinNo = '%1'").arg(QLatin1String(product))), start ? 0 : 1);
    }
}

// The list's refresh after an import, reachable from a test.
class ImportingProductForm : public TTAF068Form {
public:
    using TTAF068Form::RefreshAfterChange;
};

TEST_P(ProductListTest, AfterAnImportEveryClassIsLastLevelExactlyWhenNothingIsUnderItAndTheTreeShowsIt)
{
    // Made before the rows are written, so its tree is out of date until RefreshAfterChange runs.
    auto form = make<ImportingProductForm>();
    // Imported as they came: a class under the leaf 12, and a group left without children.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) "
                          "VALUES ('121', 'GS', '挂式', '12', '/1/12/121/', '/家电/空调/挂式/', 1, 0, 1), "
                          "('13', 'XY', '洗衣机', '1', '/1/13/', '/家电/洗衣机/', 3, 0, 1)"));
    EXPECT_FALSE(form->SelectTreeNode(QStringLiteral("121")));
    form->RefreshAfterChange(Variant());
    // Marks after the refresh. Class 12 was a leaf and goes to 0 because 121 now lies under it;
    // 121 and 13 came in with 0 and go to 1, having nothing below them. 1, 11 and 111 are already
    // right and must stay so.
    const std::pair<const char*, const char*> marks[] = {{"1", "0"}, {"11", "0"}, {"111", "1"}, {"12", "0"}, {"121", "1"}, {"13", "1"}};
    for (const auto& [cls, mark] : marks)
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) FROM TAF067 WHERE ClsNo = '%1'").arg(QLatin1String(cls))),
                  QLatin1String(mark))
            << cls;
    EXPECT_TRUE(form->SelectTreeNode(QStringLiteral("121")));
}

} // namespace

// Cases written with TEST_P run only once the suite is instantiated with its parameters, which
// happens here for both database backends.
ORVIA_BOTH_BACKENDS(ProductListTest);
