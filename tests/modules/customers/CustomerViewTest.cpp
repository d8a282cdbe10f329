// The customers' view form ("TAD035"): the class, department and employee
// trees narrow the list, the condition panel's trade and related-record
// choices, marked customers filed under a class or assigned to an employee
// by a drop (one transaction each), and the panels that follow the list.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "framework/forms/queryinput/TTreeNavigation.h"
#include "modules/customers/CustomersModule.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/customers/units/TTAF071_CustForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QButtonGroup>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The seed is kept small so that each filter gives a different list. The tests tell customers
// apart by number alone, and the rows added in SetUp decide which numbers belong to which class,
// employee or empty branch. Changing a row here changes expected values in several tests.
class CustomerViewTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCustomersModule();
        // The business events' panel shows the form registered for them.
        modules::projects::registerProjectsModule();
        // Generated keys of these tables must start above the seeded ones. The drop test relies on
        // the exact values: the first new TAD006 key is 1001, and the fourth TAD010 key is 1004.
        numberAbove({"TAD006", "TAD010"});
        // Tree R1 (A with A1, B) and tree R2 (C); customers 1, 3 and 4 (customer and supplier), supplier 2.
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, StopUseState, ListSn) VALUES "
                              "('R1', '行业', NULL, '/R1/', 1, 1), ('A', '零售', 'R1', '/R1/A/', 1, 1), ('A1', '百货', 'A', '/R1/A/A1/', 1, 1), "
                              "('B', '批发', 'R1', '/R1/B/', 1, 2), ('R2', '规模', NULL, '/R2/', 1, 2), ('C', '大客户', 'R2', '/R2/C/', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) VALUES "
                              "('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01'), ('4', 'U4', '丁公司', 3, 1, 1, '2026-01-01')"));
        // Customer 1 is filed in both trees, under A1 and under C. Customer 3 is only in B, and
        // customer 4 has no class at all, which makes it the one found under R1's "-3" node.
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', '1', 'A1'), ('2', '1', 'C'), ('3', '3', 'B')"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('D91', 'XS', '销售一部', '/D91/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D91', 1)"));
        // Only customer 1 has an employee, so 3 and 4 form the unassigned group of the employee
        // tree.
        direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, DeptNo, AutoMark) VALUES ('1', 'E91', '1', 'D91', 0)"));
    }
    // Walks the form's result from first to last and so leaves the dataset at its end. A test that
    // needs a current customer has to Locate it afterwards.
    static QStringList listed(TTAF071_CustForm& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        // Sorting makes the comparisons independent of the form's own order. It is a text sort,
        // which suits the one-digit numbers used here.
        out.sort();
        return out;
    }
    // The node of the key (under the parent key for "-3").
    static int node(TDBTreeView* tree, const QString& key, const QString& parent = {})
    {
        // Returns the first match in tree order, or -1. The key "-3" occurs under several parents,
        // so it needs the parent key to be unambiguous; an empty parent accepts any. Roots have a
        // negative Parent, hence the check before indexing.
        for (int n : tree->Nodes().itemOrder()) {
            const int p = tree->Nodes()[n].Parent;
            if (tree->Nodes()[n].ID == key && (parent.isEmpty() || (p >= 0 && tree->Nodes()[p].ID == parent))) return n;
        }
        return -1;
    }
    // Stands in for a mouse click: current item and selection are set first, because TreeClick is
    // called directly and no mouse event is sent. ClearAndSelect drops what an earlier step had
    // selected.
    static void choose(TTreeNavigation& navigation, TDBTreeView* tree, int n)
    {
        const QModelIndex index = tree->treeModel()->indexOf(n);
        tree->setCurrentIndex(index);
        tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        navigation.TreeClick();
    }
    void chooseClass(TTAF071_CustForm& form, const char* key, const char* parent = "")
    {
        choose(*form.ClassNavigation(), form.TreeView, node(form.TreeView, QLatin1String(key), QLatin1String(parent)));
    }
    // Packs the lowest class, the highest class and the row count into one string, for example
    // "B/C/2". COALESCE keeps a customer without classes readable as "//0", since a NULL would
    // swallow the whole concatenation.
    QString classesOf(const char* unit)
    {
        return text(QStringLiteral("SELECT COALESCE(MIN(CustClsNo), '') || '/' || COALESCE(MAX(CustClsNo), '') || '/' || COUNT(*) FROM TAD010 "
                                   "WHERE CustNo = '%1'")
                        .arg(QLatin1String(unit)));
    }
};

TEST_P(CustomerViewTest, TheClassAndEmployeeTreesNarrowTheCustomers)
{
    auto form = make<TTAF071_CustForm>();
    EXPECT_EQ(listed(*form), (QStringList{"1", "3", "4"})) << "the first class root lists every customer, no supplier";
    ASSERT_GE(node(form->TreeView, QStringLiteral("-3"), QStringLiteral("A")), 0) << "a class with sub-classes ends with 未分类";
    EXPECT_LT(node(form->TreeView, QStringLiteral("-3"), QStringLiteral("B")), 0);
    EXPECT_EQ(form->EmpTreeView->Nodes()[form->EmpTreeView->Nodes().Roots().front()].ID, QStringLiteral("-1"));
    // A finds customer 1 through its sub-class A1. "-3" under A is empty because nobody is filed
    // directly in A, while "-3" under R1 holds customer 4, who has no class in that tree. R2 lists
    // all three although only customer 1 is filed below it: a root does not narrow.
    const struct {
        const char *node, *parent;
        QStringList units;
    } classes[] = {{"A", "", {"1"}}, {"B", "", {"3"}}, {"C", "", {"1"}}, {"-3", "R1", {"4"}}, {"-3", "A", {}}, {"R2", "", {"1", "3", "4"}}};
    for (const auto& c : classes) {
        SCOPED_TRACE(std::string(c.node) + "/" + c.parent);
        chooseClass(*form, c.node, c.parent);
        EXPECT_EQ(listed(*form), c.units);
    }
    // Classes of two top-level trees must both match.
    const QModelIndex a = form->TreeView->treeModel()->indexOf(node(form->TreeView, QStringLiteral("A")));
    const QModelIndex c = form->TreeView->treeModel()->indexOf(node(form->TreeView, QStringLiteral("C")));
    // Setting the current index may change the selection by itself, so it comes before the two
    // explicit selections: A alone, then C added to it.
    form->TreeView->setCurrentIndex(c);
    form->TreeView->selectionModel()->select(a, QItemSelectionModel::ClearAndSelect);
    form->TreeView->selectionModel()->select(c, QItemSelectionModel::Select);
    form->ClassNavigation()->TreeClick();
    EXPECT_EQ(listed(*form), QStringList{"1"});
    // Back to a root, so that the class tree no longer narrows the list while the employee tree is
    // tried.
    chooseClass(*form, "R1");
    // "-2" gives the customers without an employee and "-1" gives everyone.
    const struct {
        const char* emp;
        QStringList units;
    } emps[] = {{"E91", {"1"}}, {"-2", {"3", "4"}}, {"-1", {"1", "3", "4"}}};
    for (const auto& e : emps) {
        SCOPED_TRACE(e.emp);
        choose(*form->EmpNavigation(), form->EmpTreeView, node(form->EmpTreeView, QLatin1String(e.emp)));
        EXPECT_EQ(listed(*form), e.units);
    }
}

TEST_P(CustomerViewTest, TheConditionPanelsTradeAndRelatedRecordChoices)
{
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('91', '3', '采购部')"));
    // The afternoon time matters: an end date compared as midnight of 10 March would miss this
    // record.
    direct(QStringLiteral("INSERT INTO TAD035 (BlNo, CustNo, BasedInfoDescr, RegDt) VALUES (1, '4', '老客户', '2026-03-10 15:00:00')"));
    direct(QStringLiteral("INSERT INTO TBC003 (BlNo, BlKindNo, CAUnitNo, OperationDt) VALUES ('S1', 'TBC003', '1', '2026-03-01')"));
    direct(QStringLiteral("INSERT INTO TBC004 (BlNo, BlKindNo, TxSum) VALUES ('S1', 'TBC003', 500)"));
    auto form = make<TTAF071_CustForm>();
    // The controls keep their values between calls, so conditions add up until a step resets them.
    const auto query = [&] {
        form->Requery();
        return listed(*form);
    };
    // Choice 1 keeps customers that have a related record, 2 those that have none, and 0 lifts the
    // condition.
    TTAF071_CustForm::SetChoice(form->CustDeptNo, 1);
    EXPECT_EQ(query(), QStringList{"3"});
    TTAF071_CustForm::SetChoice(form->CustDeptNo, 2);
    EXPECT_EQ(query(), (QStringList{"1", "4"}));
    TTAF071_CustForm::SetChoice(form->CustDeptNo, 0);
    TTAF071_CustForm::SetChoice(form->CustInfo, 1);
    form->CustInfoFrom->setDate(QDate(2026, 3, 10));
    form->CustInfoTo->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(query(), QStringList{"4"}) << "the end day counts whole";
    form->CustInfoFrom->setDate(QDate(2026, 3, 11));
    form->CustInfoTo->setDate(QDate(2026, 3, 12));
    EXPECT_EQ(query(), QStringList{});
    TTAF071_CustForm::SetChoice(form->CustInfo, 0);
    // Customer 1's only sale is 500, so a lower bound of 400 keeps it and 600 drops it.
    form->SpinEditFrom->setValue(Variant(400));
    EXPECT_EQ(query(), QStringList{"1"});
    form->SpinEditFrom->setValue(Variant(600));
    EXPECT_EQ(query(), QStringList{});
    // With 100 the amount fits again, which leaves the date as the only reason for the empty list:
    // the sale is of 1 March, the range starts on 2 March.
    form->SpinEditFrom->setValue(Variant(100));
    form->dtFrom->setDate(QDate(2026, 3, 2));
    EXPECT_EQ(query(), QStringList{}) << "the sale lies before the range";
    // The bounds 100 and 2 March are still set. Were they applied, customer 1's sale would not
    // count and customer 1 would be listed too.
    TTAF071_CustForm::SetChoice(form->TradeGroup, 2);
    EXPECT_EQ(query(), (QStringList{"3", "4"})) << "不存在 ignores the ranges";
    EXPECT_FALSE(form->SpinEditFrom->isEnabled());
    TTAF071_CustForm::SetChoice(form->TradeGroup, 1);
    form->SpinEditFrom->setValue(Variant());
    form->dtFrom->clearDate();
    EXPECT_EQ(query(), QStringList{"1"});
    // Unescaped, the quote would end the SQL literal and the percent sign would match any text.
    form->wwDBEdit11->setText(QStringLiteral("甲'%"));
    EXPECT_EQ(query(), QStringList{}) << "a typed quote and wildcard are text";
}

TEST_P(CustomerViewTest, ADropFilesUnderOneClassOfTheTreeAndAssignsToAnEmployeeOnce)
{
    auto form = make<TTAF071_CustForm>();
    // The selected class fixes the tree that drops may go to, here R1, which is why C is refused
    // below.
    chooseClass(*form, "R1");
    const int b = node(form->TreeView, QStringLiteral("B"));
    EXPECT_FALSE(form->AcceptsClassDrop(node(form->TreeView, QStringLiteral("C")))) << "another top-level tree";
    EXPECT_FALSE(form->AcceptsClassDrop(node(form->TreeView, QStringLiteral("-3"), QStringLiteral("A"))));
    ASSERT_TRUE(form->AcceptsClassDrop(b));
    // Emptied so that the last request can only come from the call that follows.
    boxes.requests.clear();
    EXPECT_TRUE(form->FileUnderClass(b, {QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(classesOf("1"), QStringLiteral("B/C/2")) << "A1 of the same tree goes, C of the other stays";
    EXPECT_EQ(classesOf("4"), QStringLiteral("B/B/1"));
    EXPECT_EQ(classesOf("3"), QStringLiteral("B/B/1"));
    // A failing insert in the middle leaves every customer as it was.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1004', 'X', 'A')"));
    // The first drop used keys 1001 and 1002. Customer 3 now takes 1003 and customer 4 gets 1004,
    // which X already holds, so the second insert fails. Customer 3's finished move has to be
    // rolled back with it.
    EXPECT_FALSE(form->FileUnderClass(node(form->TreeView, QStringLiteral("A")), {QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("数据修改错误，请重新操作！")));
    EXPECT_EQ(classesOf("3"), QStringLiteral("B/B/1"));
    EXPECT_EQ(classesOf("4"), QStringLiteral("B/B/1"));

    const int e91 = node(form->EmpTreeView, QStringLiteral("E91"));
    ASSERT_TRUE(form->actAssign->isVisible());
    EXPECT_FALSE(form->AcceptsEmployeeDrop(e91)) << "only while assigning";
    // The action is a toggle: this call starts assigning, and the same call at the end of the test
    // stops it, with the caption following.
    form->actAssignExecute();
    EXPECT_EQ(form->actAssign->text(), QStringLiteral("取消分配"));
    EXPECT_FALSE(form->AcceptsEmployeeDrop(node(form->EmpTreeView, QStringLiteral("-1"))));
    boxes.requests.clear();
    // The result counts the rows added, not the customers dropped.
    EXPECT_EQ(form->AssignToEmployee(e91, {QStringLiteral("3"), QStringLiteral("1")}), 1) << "customer 1 is his already";
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("设置成功！")));
    // The department comes from the employee's own record, and the handler is the logged-in user.
    EXPECT_EQ(text(QStringLiteral("SELECT BlNo || '/' || DeptNo || '/' || HandleManNo || '/' || AutoMark FROM TAD006 WHERE CustNo = '3'")),
              QStringLiteral("1001/D91/") + dm->LoginInfo.HandlerNo.trimmed() + QStringLiteral("/0"));
    boxes.requests.clear();
    EXPECT_EQ(form->AssignToEmployee(e91, {QStringLiteral("3")}), 0);
    EXPECT_TRUE(boxes.requests.isEmpty()) << "nothing added, nothing to tell";
    form->actAssignExecute();
    EXPECT_EQ(form->actAssign->text(), QStringLiteral("客户分配"));
}

TEST_P(CustomerViewTest, ThePanelsFollowTheCurrentCustomer)
{
    direct(QStringLiteral("INSERT INTO TBD006 (BlNo, CustNo, EmpNo, Dt, SwitchDescr) VALUES (1, '1', 'E91', '2026-03-01', '回访'), "
                          "(2, '1', 'E91', '2026-03-02', '报价'), (3, '3', 'E91', '2026-03-03', '拜访')"));
    auto form = make<TTAF071_CustForm>();
    // The panels take their customer from the current row, so it is placed before any panel is
    // opened.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    const struct {
        int panel;
        int rows;
    } panels[] = {{TTAF071_CustForm::TAD006Panel, 1}, {TTAF071_CustForm::TAD010Panel, 2}, {TTAF071_CustForm::TBD006Panel, 2}};
    // Customer 1 has one assigned employee, two classes and two of the three contact records.
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        form->FoldingPanel(p.panel)->SetExpanded(true);
        ASSERT_NE(form->PanelForm(p.panel), nullptr);
        EXPECT_EQ(form->PanelForm(p.panel)->datasetResult.RecordCount(), p.rows);
    }
    form->FoldingPanel(TTAF071_CustForm::CustCreditPanel)->SetExpanded(true);
    EXPECT_EQ(form->CustCreditDataSet.FieldByName(QStringLiteral("CreditState")).AsString(), QStringLiteral("正常"));
    form->FoldingPanel(TTAF071_CustForm::VBC003Panel)->SetExpanded(true);
    EXPECT_EQ(form->VBC003DataSet.FieldByName(QStringLiteral("ALLSUM")).AsString(), QStringLiteral("0.00")) << "no sales";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    // Called explicitly after the move. The panels opened above are still expanded and must now
    // show customer 3, who has one contact record and no assigned employee.
    form->RefreshPanels();
    EXPECT_EQ(form->PanelForm(TTAF071_CustForm::TBD006Panel)->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->FoldingPanel(TTAF071_CustForm::TAD006Panel)->TitleText(), QStringLiteral("对口人员 (无关联信息)"));
}

// A picture of the view with its panels open.
TEST_P(CustomerViewTest, Screenshots)
{
    auto form = make<TTAF071_CustForm>(1200, 700);
    for (int panel : {TTAF071_CustForm::TAD006Panel, TTAF071_CustForm::TAD010Panel, TTAF071_CustForm::CustCreditPanel})
        form->FoldingPanel(panel)->SetExpanded(true);
    // An empty return value means that no picture was saved.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("customer-view")).isEmpty());
}

} // namespace

// Value-parameterized tests run only once instantiated; this does it for both database backends.
ORVIA_BOTH_BACKENDS(CustomerViewTest);
