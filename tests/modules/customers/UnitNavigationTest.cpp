// The unit form's navigation column: the views of all units, customers and
// suppliers (with function 88; without it customers), "查找:" on the
// unit's name and code, the folding panels whose checked nodes narrow the
// list, one list column per class dimension showing the unit's class in it,
// and the dialogs that give the chosen units their classes and area.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/customers/CustomersModule.h"
#include "modules/customers/areas/TTAF071_SetAreaClsForm.h"
#include "modules/customers/classes/TClassTreeForms.h"
#include "modules/customers/classes/TUnitClassDialog.h"
#include "modules/customers/units/TTAF071ExForm.h"
#include "modules/customers/units/TUnitNavigationPanels.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Runs the unit form on a few seeded units, classes and areas, and reads the outcome back from the
// form's dataset or by SQL. SetUp adds unit 3 and one class dimension for customers and one for
// suppliers. A test that depends on a function switches it before it makes the form, then clicks
// view boxes or checks tree nodes and compares the listed unit numbers. Dialogs are driven through
// the form's hooks (runClassDialog, runAreaDialog, runSetupForm), which must be filled before the
// call that opens the dialog.
class UnitNavigationTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp merely returns from that function, so without
        // this test the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Unit 3 is customer and supplier; 1 lies in 制造 of the dimension 行业, 2 and 3 in 原料 of 供应类.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('3', 'U3', '丙公司', 3, 1, 1, '2026-01-01')"));
        // A row without a parent is a dimension, the rows under it are its classes. The path
        // strings the keys together from the top, so 0101 under 01 has /01/0101/.
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1)"));
        // The number of an assignment is given by hand, so rows added by a test must use another
        // one: 2, or 5004 and up in the test with 1,000 units.
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '1', '0101')"));
        // Supplier classes have tables of their own. The key S1 comes back in the names built from
        // it: the panel SplS1 and the column TEB_GYSCOLS1.
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES "
                              "('S1', '供应类', NULL, '/S1/', 1), ('S101', '原料', 'S1', '/S1/S101/', 1)"));
        // Unit 3 gets a supplier class but no customer class, which makes it the unclassified
        // customer of 行业 in the tests below.
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (1, '2', 'S101'), (2, '3', 'S101')"));
    }
    void useViews(bool on) { useFunction("88", "外部单位分类型管理", on); }
    void useAreas(bool on) { useFunction("87", "地域导航", on); }
    void useFunction(const char* no, const char* name, bool on)
    {
        // Deleting first makes the switch work whether or not the function already has a row, and
        // leaves one row for it.
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '%1'").arg(QLatin1String(no)));
        // The first arg call fills %1 and %2, the second puts the same digit in the three places
        // of %3. Switching 88 on thus inserts 1, 1, 1, and switching it off 0, 0, 0.
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState) "
                              "VALUES ('%1', '%2', %3, %3, %3)").arg(QLatin1String(no), QString::fromUtf8(name)).arg(on ? 1 : 0));
    }
    // Checks the node of that name in the tree as a click on its box would.
    static void check(TNavigateTreeView* tree, const char* name, bool on = true)
    {
        // The first node of that name is taken, so a name passed here should occur once in the
        // tree.
        for (int n = 0; n < tree->Nodes().Count(); ++n)
            if (tree->Record(n) && tree->Record(n)->Name == QString::fromUtf8(name)) {
                // The state is set before the handler is called, because the handler is told just
                // the node's index and has to find the new state in the tree.
                tree->SetNodeChecked(n, on);
                tree->OnClickBoxNode(n);
                return;
            }
        // This failure is not fatal: the test goes on, and the list comparison after the call will
        // probably fail too. Look at this message first.
        ADD_FAILURE() << "no node " << name;
    }
    // Gives "object name:title" in panel order, such as "Cus01:行业", so a comparison covers the
    // order of the panels as well.
    static QStringList panelNames(TTAF071ExForm& form, int view)
    {
        QStringList out;
        for (TvqFoldingPanel* p : form.Navigation()->Panels(view)) out << p->objectName() + u':' + p->TitleText();
        return out;
    }
    static void click(QPushButton* b) { b->click(); }
    // Finds an item at any depth by the key kept under Qt::UserRole in column 0. The null result
    // is used both ways: as an error, and as proof that a node is absent.
    static QTreeWidgetItem* item(QTreeWidget* tree, const QString& key)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    static QStringList listed(TTAF071ExForm& form)
    {
        QStringList out;
        // This walk moves the form's own cursor and leaves it at the end. A test that needs a
        // current unit has to call Locate afterwards.
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        // Sorted as text, so the order of the rows in the form is not tested and expected lists
        // must be written in text order.
        out.sort();
        return out;
    }
    static QString value(TTAF071ExForm& form, const char* unit, const QString& field)
    {
        // A missing row gives "(no row)", while a unit without a class in the dimension gives an
        // empty string. The two must not be confused. Locate also moves the form's cursor.
        if (!form.datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QLatin1String(unit)))) return QStringLiteral("(no row)");
        return form.datasetResult.FieldByName(field).AsString();
    }
};

// The cases run on one form in sequence, so each starts from the view and the find text that the
// one before left behind.
TEST_P(UnitNavigationTest, TheViewsAndTheFindBoxNarrowTheListAndEachDimensionHasAColumn)
{
    useViews(true);
    auto form = make<TTAF071ExForm>();
    // isVisibleTo asks about the box relative to the form, so the answer does not depend on the
    // form itself being on the screen.
    EXPECT_TRUE(form->CheckBoxAllCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->View(), 0);
    EXPECT_TRUE(form->CheckBoxAllCls->isChecked());
    // A row holds the box to click, the find text, the expected view (0 all units, 1 customers, 2
    // suppliers) and the expected units. The order matters: the third row needs the supplier box
    // already ticked by the second.
    const struct {
        QCheckBox* box;
        const char* find;
        int view;
        QStringList units;
    } cases[] = {
        {form->CheckBoxAllCls, "", 0, {"1", "2", "3"}}, {form->CheckBoxSplCls, "", 2, {"2", "3"}},
        {form->CheckBoxSplCls, "", 2, {"2", "3"}} /* unticking the ticked box ticks it again */,
        {form->CheckBoxCustCls, "", 1, {"1", "3"}}, {form->CheckBoxAllCls, "乙", 0, {"2"}},
        {form->CheckBoxAllCls, "U3", 0, {"3"}},      {form->CheckBoxAllCls, "u3", 0, {}} /* the find is case-sensitive */,
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + c.find);
        // The text is set before the click, so the list read below reflects both. "U3" finds unit
        // 3 by its code, "u3" finds nothing.
        form->CAUnitNoFilter->setText(QString::fromUtf8(c.find));
        c.box->click();
        EXPECT_EQ(form->View(), c.view);
        EXPECT_EQ(c.box->isChecked(), true);
        // Adds the three boxes up as 0 or 1; a sum of 1 means that exactly one is ticked,
        // whichever was clicked.
        EXPECT_EQ(int(form->CheckBoxAllCls->isChecked()) + form->CheckBoxCustCls->isChecked() + form->CheckBoxSplCls->isChecked(), 1);
        EXPECT_EQ(listed(*form), c.units);
    }
    // The last case left "u3" in the box and an empty list. Without this reset value() would
    // answer "(no row)" for the units below.
    form->CAUnitNoFilter->clear();
    form->CheckBoxAllCls->click();
    // A column is named by a prefix and the dimension's key: TEB_KHCOL with 01, and TEB_GYSCOL
    // with S1 on the next line. The dimension's name appears in the display label.
    EXPECT_EQ(form->CustClassColumns(), QStringList({"TEB_KHCOL01"}));
    EXPECT_EQ(form->SplClassColumns(), QStringList({"TEB_GYSCOLS1"}));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).DisplayLabel(), QStringLiteral("行业"));
    const struct {
        const char* unit;
        const char *trade, *supply;
    } columns[] = {{"1", "制造", ""}, {"2", "", "原料"}, {"3", "", "原料"}};
    // Both kinds of columns exist in the view of all units. Unit 3 is a customer too, but its
    // trade column is empty because it has no row in TAD010.
    for (const auto& c : columns) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(value(*form, c.unit, QStringLiteral("TEB_KHCOL01")), QString::fromUtf8(c.trade));
        EXPECT_EQ(value(*form, c.unit, QStringLiteral("TEB_GYSCOLS1")), QString::fromUtf8(c.supply));
    }
    // A class set up later gets its column when the columns are built again.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('02', '规模', NULL, '/02/', 2, 1), ('0201', '大型', '02', '/02/0201/', 1, 1)"));
    // Unit 3 now has a class in 规模 and still none in 行业, so its value can come from the new column
    // alone.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (2, '3', '0201')"));
    // The form was made before these rows existed. The call adds the column after that of 01 and
    // fills it, since the value is read below without another query by the test.
    form->RebuildClassColumns();
    EXPECT_EQ(form->CustClassColumns(), QStringList({"TEB_KHCOL01", "TEB_KHCOL02"}));
    EXPECT_EQ(value(*form, "3", QStringLiteral("TEB_KHCOL02")), QStringLiteral("大型"));
}

// Without the views the form lists customers; with no class and no area navigation it has no navigation either.
TEST_P(UnitNavigationTest, WithoutTheViewsTheFormListsCustomers)
{
    useViews(false);
    useAreas(false);
    // The assignments go before the classes they refer to. The supplier classes of SetUp stay, and
    // the navigation is hidden all the same, because the form is in the customers' view.
    direct(QStringLiteral("DELETE FROM TAD010"));
    direct(QStringLiteral("DELETE FROM TAD011"));
    auto form = make<TTAF071ExForm>();
    EXPECT_FALSE(form->CheckBoxAllCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->View(), 1);
    EXPECT_TRUE(form->NavigationHidden());
    // Unit 3 is listed although it is a supplier as well; unit 2, a supplier alone, is not.
    EXPECT_EQ(listed(*form), QStringList({"1", "3"}));
}

// One panel per dimension, the areas first; the checked nodes of the view's trees narrow the list together.
TEST_P(UnitNavigationTest, ThePanelsOfAViewNarrowTheListByClassesAreasAndTheUnclassified)
{
    useViews(true);
    useAreas(true);
    auto form = make<TTAF071ExForm>();
    // The view of all units has the area panel alone; the customer and supplier dimensions appear
    // just in their own views.
    EXPECT_EQ(panelNames(*form, 0), QStringList({"AllFolPnlNm1:地域"}));
    // A dimension's panel is named by the view's prefix and its key, so Cus01 belongs to 行业. Later
    // lookups by Panel and HighlightedPanel use these names.
    EXPECT_EQ(panelNames(*form, 1), QStringList({"CusDY:地域", "Cus01:行业"}));
    EXPECT_EQ(panelNames(*form, 2), QStringList({"SplDY:地域", "SplS1:供应类"}));
    form->CheckBoxCustCls->click();
    EXPECT_TRUE(form->NavigationOpen());
    EXPECT_EQ(form->labTreeTitle->text(), QStringLiteral(" 客户分类"));
    // Each view has a holder for its panels, and a change of view swaps the holders rather than
    // refilling one.
    EXPECT_TRUE(form->Navigation()->Holder(1)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Navigation()->Holder(0)->isVisibleTo(form.get()));
    // Trees follow the order of the panels: with area navigation on, index 0 is the area tree and
    // the dimensions start at 1. With it off, index 0 is the first dimension.
    TNavigateTreeView* areas = form->Navigation()->Trees(1)[0];
    TNavigateTreeView* trades = form->Navigation()->Trees(1)[1];
    // "全部", 制造 and "待分类" (the units in no class of 行业).
    EXPECT_EQ(trades->Nodes().Count(), 3);
    check(trades, "待分类");
    EXPECT_EQ(listed(*form), QStringList({"3"}));
    // Checked nodes of one tree are joined with "or". Left checked, this node would keep unit 3 in
    // the list beside unit 1.
    check(trades, "待分类", false);
    check(trades, "制造");
    EXPECT_EQ(listed(*form), QStringList({"1"}));
    // The last click was in the tree of 行业, so that dimension is remembered for the view and its
    // panel highlighted.
    EXPECT_EQ(form->Navigation()->LastDimension(1), QStringLiteral("01"));
    EXPECT_EQ(form->Navigation()->HighlightedPanel(), QStringLiteral("Cus01"));
    // Unit 3 has no area: 华北 holds no customer, and with 制造 still checked nothing is left.
    check(areas, "华北");
    EXPECT_EQ(listed(*form), QStringList());
    check(trades, "制造", false);
    // One node is still checked and holds no customer. That must give an empty list and not be
    // taken for "no choice", which would list both customers.
    EXPECT_EQ(listed(*form), QStringList());
    check(areas, "华北", false);
    check(areas, "华东");
    EXPECT_EQ(listed(*form), QStringList({"1"}));
    // Suppliers: unit 2 lies in 华北 and 原料; the area panel is the first of the view as well.
    form->CheckBoxSplCls->click();
    // 华东 is still checked in the customers' area tree, yet both suppliers are listed: the checks
    // of one view do not narrow another.
    EXPECT_EQ(listed(*form), QStringList({"2", "3"}));
    check(form->Navigation()->Trees(2)[0], "华北");
    EXPECT_EQ(listed(*form), QStringList({"2"}));
    // All units: the area tree, "待分类" for the units without an area.
    form->CheckBoxAllCls->click();
    EXPECT_EQ(form->labTreeTitle->text(), QStringLiteral(" 地域"));
    // Unit 3 is found here as the one without an area, although 华北 is still checked in the
    // suppliers' tree.
    check(form->Navigation()->Trees(0)[0], "待分类");
    EXPECT_EQ(listed(*form), QStringList({"3"}));
}

TEST_P(UnitNavigationTest, AChoiceOfMoreThanHalfTheListKeepsTheOthersAsAComplement)
{
    useViews(true);
    // Without the area panel the class tree is the first of the view, hence the index 0 below.
    useAreas(false);
    // 1,000 units, customers and suppliers, 700 of them in 制造 (unit 1 is already).
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark) "
                          "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                          "SELECT CAST(i AS VARCHAR(20)), CAST(i AS VARCHAR(20)), CAST(i + 100000 AS VARCHAR(20)), 3, 1, 1 FROM n"));
    // The numbers 4 to 702 are 699 units, which with unit 1 makes 700. Adding 5000 keeps the row
    // numbers clear of the 1 used in SetUp.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) "
                          "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 702) "
                          "SELECT CAST(i + 5000 AS VARCHAR(20)), CAST(i AS VARCHAR(20)), '0101' FROM n"));
    auto form = make<TTAF071ExForm>();
    form->CheckBoxCustCls->click();
    // Of the 1,000 units unit 2 is no customer, which leaves 999. The test stops here if the seed
    // is wrong, as the later counts build on it.
    ASSERT_EQ(listed(*form).size(), 999);
    TNavigateTreeView* trades = form->Navigation()->Trees(1)[0];
    check(trades, "制造");
    // 700 is more than half, so the set keeps the units to leave out. Those are 1,000 - 700 = 300,
    // unit 2 included, while the view shows 999 - 299 = 700.
    EXPECT_TRUE(form->UnitSet().Complement());
    EXPECT_EQ(form->UnitSet().Size(), 300);
    EXPECT_EQ(listed(*form).size(), 700);
    check(trades, "待分类");
    EXPECT_EQ(listed(*form).size(), 999) << "制造 or in no class of 行业";
    // The 300 units in no class (unit 2, a supplier, among them) are fewer than half the list.
    check(trades, "制造", false);
    // The set now names the units to show. It holds 300 but 299 are listed, because unit 2 is in
    // the set and the customers' view still leaves it out.
    EXPECT_FALSE(form->UnitSet().Complement());
    EXPECT_EQ(form->UnitSet().Size(), 300);
    EXPECT_EQ(listed(*form).size(), 299);
    check(trades, "待分类", false);
    // With nothing checked the set is switched off, not empty: an active empty set would list no
    // unit at all.
    EXPECT_FALSE(form->UnitSet().Active());
    EXPECT_EQ(listed(*form).size(), 999);
}

// At most one class per dimension; OK with nothing checked is refused on a dimension and clears on a class.
TEST_P(UnitNavigationTest, TheClassDialogGivesTheUnitsOneClassPerDimension)
{
    // The added rows give 行业 a second class, 规模 one class and 空维度 none, so that exchange,
    // independence and the empty dimension can be told apart.
    useViews(true);
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('0102', '商贸', '01', '/01/0102/', 2, 1), ('02', '规模', NULL, '/02/', 2, 1), "
                          "('0201', '大型', '02', '/02/0201/', 1, 1), ('03', '空维度', NULL, '/03/', 3, 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (2, '1', '0201')"));
    auto form = make<TTAF071ExForm>();
    form->CheckBoxCustCls->click();
    // No other choice is made, so the current row decides whose classes the dialog edits.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    int runs = 0;
    // The hook stands in for running the dialog and drives it by code. The counter picks the
    // script for each opening and later shows that a third opening did not happen.
    form->runClassDialog = [&](TUnitClassDialog& d) {
        ++runs;
        if (runs == 1) {
            // Dimensions carry no box; the dimension without classes has no "待分类".
            QTreeWidgetItem* trade = item(d.Tree, QStringLiteral("01"));
            // An ASSERT inside the lambda leaves the lambda alone; the test itself goes on after
            // SetUnitClasses.
            ASSERT_NE(trade, nullptr);
            EXPECT_EQ(trade->text(0), QStringLiteral("维度:行业"));
            // A tree item without check state data is drawn without a box, so an invalid value
            // here means that the dimension cannot be ticked.
            EXPECT_FALSE(trade->data(0, Qt::CheckStateRole).isValid());
            // The key of a dimension's "待分类" node is -1 followed by the dimension's key: -101 for
            // 01, and -103 would be the one for 03.
            EXPECT_NE(item(d.Tree, QStringLiteral("-101")), nullptr);
            EXPECT_EQ(item(d.Tree, QStringLiteral("-103")), nullptr);
            EXPECT_EQ(d.CheckedClasses(), QStringList({"0101", "0201"})) << "the unit's own classes";
            // Checking 0102 takes the check from 0101 in the same dimension and leaves 0201 of the
            // other one alone.
            d.CheckClass(QStringLiteral("0102"));
            EXPECT_EQ(d.CheckedClasses(), QStringList({"0102", "0201"}));
            click(d.btnYes);
        } else if (runs == 2) {
            for (const char* cls : {"0102", "0201"}) d.CheckClass(QLatin1String(cls), false);
            // With no box checked the current item decides what OK does: on the dimension 02 it is
            // refused, on the class 0201 further down it clears.
            d.Tree->setCurrentItem(item(d.Tree, QStringLiteral("02")));
            boxes.requests.clear();
            click(d.btnYes);
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("不能选择一级节点！"));
            // The refusal must leave the dialog unaccepted, because the same dialog goes on to the
            // second click.
            EXPECT_NE(d.ModalResult(), mrOk);
            // A class selected and nothing checked: the unit loses its classes.
            d.Tree->setCurrentItem(item(d.Tree, QStringLiteral("0201")));
            click(d.btnYes);
        }
    };
    // The argument picks the kind of class: false for those of customers, true for those of
    // suppliers.
    form->SetUnitClasses(false);
    EXPECT_EQ(runs, 1);
    // This reads the first class in key order. With the count of 2 below it shows that 0102
    // replaced 0101 and that 0201 stayed; an addition would give 3 rows.
    EXPECT_EQ(text(QStringLiteral("SELECT CustClsNo FROM TAD010 WHERE CustNo = '1' ORDER BY CustClsNo")), QStringLiteral("0102"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE CustNo = '1'")), 2);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).AsString(), QStringLiteral("商贸"));
    form->SetUnitClasses(false);
    EXPECT_EQ(runs, 2);
    // Clearing deletes the assignment rows instead of leaving them with an empty class.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE CustNo = '1'")), 0);
    // Without any class the dialog is not opened: the set-up is offered.
    direct(QStringLiteral("DELETE FROM TAF041"));
    direct(QStringLiteral("DELETE FROM TAF040"));
    form->CheckBoxSplCls->click();
    boxes.requests.clear();
    // The scripted answer declines the offered set-up, so no further form opens from here.
    boxes.answers = {IDCANCEL};
    form->SetUnitClasses(true);
    EXPECT_EQ(runs, 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请先进行供应商分类编码设置！"));
}

// Only areas without areas below can be chosen; "待分类" takes the area away.
TEST_P(UnitNavigationTest, TheAreaDialogGivesTheUnitsALeafAreaOrNone)
{
    useViews(true);
    // The new area 73 lies under 71, which is therefore no longer a leaf and must be refused.
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath, StopUseState) VALUES "
                          "('73', '上海', '71', '/71/73/', '/华东/上海/', 1)"));
    auto form = make<TTAF071ExForm>();
    form->CheckBoxAllCls->click();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    // Both results are filled in the hook and compared after it. Their starting values are the
    // failing ones, so a hook that never ran is noticed.
    QString chosenAtOpen;
    bool parentRefused = false;
    form->runAreaDialog = [&](TTAF071_SetAreaClsForm& d) {
        chosenAtOpen = d.dxDBTreeView1->currentItem() ? d.dxDBTreeView1->currentItem()->data(0, Qt::UserRole).toString() : QString();
        // The refused choice is tried before the valid one, so that the area saved is the one
        // chosen last, 73.
        parentRefused = !d.SelectArea(QStringLiteral("71"));
        EXPECT_TRUE(d.SelectArea(QStringLiteral("73")));
        click(d.btnYes);
    };
    form->SetUnitsArea();
    EXPECT_EQ(chosenAtOpen, QStringLiteral("72")) << "the unit's own area";
    EXPECT_TRUE(parentRefused);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAreaNo FROM TAF071 WHERE CAUnitNo = '2'")), QStringLiteral("73"));
    form->runAreaDialog = [&](TTAF071_SetAreaClsForm& d) {
        // The key -9999 belongs to the "待分类" node. It is not stored as an area: the query below
        // expects NULL in the unit.
        EXPECT_TRUE(d.SelectArea(QStringLiteral("-9999")));
        click(d.btnYes);
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    form->SetUnitsArea();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNo = '2' AND ExteriorUnitAreaNo IS NULL")), 1);
}

// The class form opened from the navigation shows the highlighted dimension; what it saved rebuilds the panels.
TEST_P(UnitNavigationTest, TheClassSetUpShowsTheDimensionOfTheNavigationAndRebuildsIt)
{
    useViews(true);
    useAreas(false);
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('02', '规模', NULL, '/02/', 2, 1), ('0201', '大型', '02', '/02/0201/', 1, 1)"));
    // Registered before the set-up form is asked for, since ShowSetupForm is given just the name
    // TAD011 and no class.
    modules::customers::registerCustomersModule();
    auto form = make<TTAF071ExForm>();
    form->CheckBoxCustCls->click();
    // Highlighting the panel takes the place of a click in it. Its key, 02, is what the class form
    // must receive as PresetClassKey.
    form->Navigation()->Highlight(form->Navigation()->Panel(QStringLiteral("Cus02")));
    QStringList treeKeys, dimensions;
    form->runSetupForm = [&](TvqRootForm& f) {
        auto* classes = dynamic_cast<TTAD011Form*>(&f);
        ASSERT_NE(classes, nullptr);
        // The mode is the second argument of ShowSetupForm. Mode 1 edits the classes of one
        // dimension, mode 2 the dimensions themselves.
        EXPECT_EQ(classes->ShowMode, 1);
        EXPECT_EQ(classes->PresetClassKey, QStringLiteral("02"));
        // The preset key is checked before the form is shown and the dimension after it, when the
        // form has taken the key over.
        f.show();
        EXPECT_EQ(classes->Dimension(), QStringLiteral("02"));
        EXPECT_FALSE(classes->PanelWD->isHidden());
        for (QTreeWidgetItemIterator it(classes->TreeView()); *it; ++it) treeKeys << (*it)->data(0, Qt::UserRole).toString();
        // A class of 规模 typed in: it goes under the bar's dimension.
        ASSERT_TRUE(classes->Action(QStringLiteral("actAppend"))->Execute());
        type(*classes, "CustClsName", Variant(QStringLiteral("小型")));
        // The parent was not typed: the form fills it with the dimension of the bar when a record
        // is appended.
        EXPECT_EQ(classes->datasetMaster.FieldByName(QStringLiteral("ParentClsNo")).AsString().trimmed(), QStringLiteral("02"));
        EXPECT_EQ(classes->MasterLabel(QStringLiteral("CustClsName"))->text(), QStringLiteral("分类名称:"));
        EXPECT_EQ(classes->InputDialog()->windowTitle(), QStringLiteral("设置规模的分类"));
        EXPECT_EQ(post(*classes), QString());
        EXPECT_TRUE(classes->Saved);
        classes->ApplyMode(2);
        // A dimension: no parent, no mnemonic code, its own captions.
        ASSERT_TRUE(classes->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_TRUE(classes->IsDimensionRecord());
        EXPECT_EQ(classes->MasterLabel(QStringLiteral("CustClsName"))->text(), QStringLiteral("维度名称:"));
        EXPECT_TRUE(classes->MasterControl(QStringLiteral("CustClsCode"))->isHidden());
        EXPECT_EQ(classes->InputDialog()->windowTitle(), QStringLiteral("设置客户分类维度"));
        // The appended dimension is given up, which is why just 01 and 02 are expected in the list
        // collected next.
        classes->Action(QStringLiteral("actCancel"))->Execute();
        for (classes->datasetResult.First(); !classes->datasetResult.Eof(); classes->datasetResult.Next())
            dimensions << classes->datasetResult.FieldByName(QStringLiteral("CustClsNo")).AsString().trimmed();
    };
    form->ShowSetupForm(QStringLiteral("TAD011"), 1);
    EXPECT_FALSE(treeKeys.contains(QStringLiteral("0101"))) << "only the classes of 规模";
    EXPECT_TRUE(treeKeys.contains(QStringLiteral("0201")));
    dimensions.sort();
    EXPECT_EQ(dimensions, QStringList({"01", "02"}));
    // Lets waiting events run before the panels are read, in case the rebuild was posted to the
    // event loop.
    QApplication::processEvents();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD011 WHERE ParentClsNo = '02'")), 2);
    // The panel is looked up again by name after the rebuild; a pointer taken earlier might belong
    // to a panel that is gone.
    TvqFoldingPanel* scale = form->Navigation()->Panel(QStringLiteral("Cus02"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(form->Navigation()->NodeCount(scale), 4) << "全部, 大型, the new class, 待分类";
}

// The set-up buttons' menus pop up as the pointer comes over them with no button held, once per visit; in the class
// form a double click on a "全部" node (or the top) is refused by name while a class opens in the input dialog.
TEST_P(UnitNavigationTest, TheSetUpMenusPopUpUnderThePointerAndAnAllNodeIsNotBrowsed)
{
    auto form = make<TTAF071ExForm>();
    for (QPushButton* b : {form->BtnClsNoSet, form->BtnSet}) {
        SCOPED_TRACE(b->objectName().toStdString());
        QMenu* menu = b->menu();
        ASSERT_NE(menu, nullptr);
        const auto move = [&](Qt::MouseButtons held) {
            // A move event has no button that caused it, so the first button argument is NoButton
            // and the held ones are passed separately. sendEvent delivers at once, so the menu can
            // be checked right after it.
            QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), Qt::NoButton, held, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
            return menu->isVisible();
        };
        // The move with a held button comes first, and the next one still opens the menu: a move
        // that is ignored does not use up the visit.
        EXPECT_FALSE(move(Qt::LeftButton)) << "not while a button is held";
        EXPECT_TRUE(move(Qt::NoButton));
        EXPECT_GE(menu->pos().y(), b->mapToGlobal(QPoint(0, b->height())).y() - 1) << "below the button";
        menu->close();
        EXPECT_FALSE(move(Qt::NoButton)) << "once per visit";
        // Leaving the button ends the visit, so the next move opens the menu again.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        EXPECT_TRUE(move(Qt::NoButton));
        menu->close();
    }

    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('02', '规模', NULL, '/02/', 2, 1), ('0201', '大型', '02', '/02/0201/', 1, 1), ('0202', '全部', '02', '/02/0202/', 2, 1)"));
    auto classes = make<TTAD011Form>(640, 480);
    classes->ReloadTree();
    const auto node = [&](const QString& key) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(classes->TreeView()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    };
    // 0202 is an ordinary class whose name happens to be "全部", so its refusal shows that the name
    // decides and not the key.
    for (const QString& key : {TvqBaseCustomizeTreeForm::TopKey, QStringLiteral("0202")}) {
        SCOPED_TRACE(key.toStdString());
        QTreeWidgetItem* item = node(key);
        ASSERT_NE(item, nullptr);
        boxes.requests.clear();
        classes->BrowseNode(item);
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, u'"' + item->text(0).trimmed() + QStringLiteral("\"节点不能浏览。"));
        // The input dialog may not have been created yet, so a missing dialog counts as well as a
        // hidden one.
        EXPECT_TRUE(!classes->InputDialog() || !classes->InputDialog()->isVisible());
    }
    boxes.requests.clear();
    classes->BrowseNode(node(QStringLiteral("0201")));
    EXPECT_TRUE(boxes.requests.isEmpty());
    ASSERT_NE(classes->InputDialog(), nullptr);
    EXPECT_TRUE(classes->InputDialog()->isVisible());
    EXPECT_EQ(classes->datasetMaster.FieldByName(QStringLiteral("CustClsName")).AsString().trimmed(), QStringLiteral("大型"));
    classes->CloseInputDialog();
}

TEST_P(UnitNavigationTest, Screenshots)
{
    useViews(true);
    useAreas(true);
    auto form = make<TTAF071ExForm>(1100, 650);
    form->CheckBoxCustCls->click();
    check(form->Navigation()->Trees(1)[1], "制造");
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("unit-form-navigation")).isEmpty());
    ASSERT_TRUE(editRow(*form, "1"));
    form->ActVisbleInfoExecute();
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_FALSE(saveScreenshot(form->InputDialog(), QStringLiteral("unit-input-dialog-right-part")).isEmpty());
    // Ends the edit of unit 1 before the class dialog is opened on the same form.
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->runClassDialog = [&](TUnitClassDialog& d) {
        d.resize(360, 420);
        // Taken while the dialog runs modally, with its buttons.
        QTimer::singleShot(0, &d, [&] {
            EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("unit-class-assignment-form")).isEmpty());
            EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("unit-class-assignment-dialog")).isEmpty());
            // ShowModal blocks until the dialog closes, so without this line the test would hang.
            d.close();
        });
        // The zero timer set above fires inside this call's event loop. That is why it has to be
        // started first.
        d.ShowModal();
    };
    form->SetUnitClasses(false);
    auto classes = make<TTAD011Form>(640, 480);
    classes->ApplyMode(1);
    EXPECT_FALSE(saveScreenshot(classes.get(), QStringLiteral("customer-class-form-dimension-bar")).isEmpty());
}

} // namespace

// TEST_P tests do not run until their suite is instantiated. The backend is the parameter, so the
// SQL written in the tests has to work on both.
ORVIA_BOTH_BACKENDS(UnitNavigationTest);
