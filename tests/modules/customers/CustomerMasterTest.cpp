// The customer master: a new customer with its first rows, the rename log,
// the list each operator sees by his rights and the navigation, the name and
// target-kind filters, an ordinary operator who changes only the customers
// he manages (the server decides, whatever the form was made to do), and
// the information window that follows the list and relates employees.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/TCAUnitTrees.h"
#include "modules/customers/common/TSideColumn.h"
#include "modules/customers/dialogs/TargetKindPickers.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/customers/information/TCustomerInfoWindow.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/CustomersModule.h"
#include "modules/projects/ProjectsModule.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "modules/customers/dialogs/TTAS061Dlg.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/links/TTAD006_KForm.h"
#include "modules/customers/units/TCustomerTradeQuery.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/units/TTAF071Form.h"
#include "modules/customers/credit/TTAF071CreditFrm.h"
#include "modules/customers/imports/TTAF071_MessageImportForm.h"
#include "platform/ui/Screenshot.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/rights/TOperationScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QSplitter>
#include <QFrame>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The employee number of the ordinary operator. Some tables of cases below write it out as 0002,
// so they must change with the seed.
const QString Operator = QLatin1String(seed::seeded::OperatorEmpNo);

// The master as the menu opens it: on its object, with that object's rights.
struct OpenedMaster : TTAF071Form {
    using TvqBaseCustomizeTableForm::SetPope;
};

// The tests build on one set of customers: E91 manages 1 and 4, the operator manages 3 and is
// linked to 4, nobody manages 5 and 6. Managing and being linked are separate facts, kept in
// TAF071 and TAD006. The unfiltered list of the master is 1, 3, 4 and 5, and many expected lists
// are derived from it, so a changed manager or link here shifts results in many tests.
class CustomerMasterTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Starting the counter at 1000 separates the links numbered by the program from those
        // inserted by hand with small numbers. Several tests pick out the program's own links with
        // BlNo > 1000.
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tad006', 1000)"));
        // Customers 3 to 6: 3 is the ordinary operator's, 4 is E91's and related to the operator, 5 and 6 nobody's.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ExteriorUnitAreaNo, ManageManNo) VALUES ('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01', '71', '%1'), "
                              "('4', 'KH4', '丁公司', 1, 1, 1, '2026-01-01', '71', 'E91'), "
                              "('5', 'U5', '戊公司', 1, 1, 1, '2026-01-01', '72', NULL), "
                              "('6', 'U6', '己公司', 3, 1, 1, '2026-01-01', '72', NULL)")
                   .arg(Operator));
        // Customer 1 comes from the base fixture and gets its manager here. The link below it,
        // between the operator and customer 4, gives the one case in which a customer is managed
        // by one employee and related to another.
        direct(QStringLiteral("UPDATE TAF071 SET ManageManNo = 'E91' WHERE CAUnitNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, AutoMark) VALUES (1, '%1', '4', 0)").arg(Operator));
    }
    // The ordinary operator's rights on the customer form and the units: no 104, no 203.
    void logInOperator()
    {
        // The old rights on the three objects are removed first, so that exactly the three rows
        // inserted next remain for them. They are written before the login; the assignment test,
        // which changes rights once more, logs in again after doing so.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo IN (1506, 1556, 8001)"));
        for (const auto& [object, handle] : {std::pair{1556, "104"}, {1556, "201"}, {1506, "201"}})
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(object).arg(QLatin1String(handle)));
        // Zero means the login was accepted. The two LoginInfo fields are then set by hand,
        // because the master takes its handler from there. The assertion leaves only this helper,
        // so a test goes on after a failed login and fails later on its lists.
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = Operator;
    }
    // The form on its object, as the menu opens it: its rights follow that object.
    std::unique_ptr<TTAF071Form> master(QWidget* window = nullptr)
    {
        // Object number and rights are given before Initialize, and SetPope applies them
        // afterwards, before the form is shown. The rights are read here, once per form, so a test
        // that wants the ordinary operator must log him in before calling this.
        auto form = std::make_unique<OpenedMaster>();
        // With a window as parent the form is also owned by that window. A caller has to declare
        // the window before the form's pointer: the form is then destroyed first and takes itself
        // out of its parent, while the other order would delete it twice.
        if (window) form->setParent(window);
        form->setDataModule(dm.get());
        form->ObjectNo = 1556;
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(1556));
        form->resize(900, 600);
        form->Initialize();
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        form->show();
        // Shown alone the form asks for no condition: the list is run as the navigation runs it.
        if (!window) form->Requery();
        return std::unique_ptr<TTAF071Form>(std::move(form));
    }
    // Two customer dimensions (行业 01, 规模 02) with a class each, a class under a stopped-out branch (99 is no
    // top-level class), and a supplier dimension; customer 3 lies in both customer dimensions, 5 in the stray class.
    void classes()
    {
        // Class 9901 names 99 as its parent, but no row 99 exists. Customer 5 is therefore in a
        // class without being in any top-level class, which the column test relies on. Tests call
        // this before they open the form, so that trees and columns are built with these classes.
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1), "
                              "('02', '规模', NULL, '/02/', 2, 1), ('0201', '大型', '02', '/02/0201/', 1, 1), "
                              "('9901', '散户', '99', '/99/9901/', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES "
                              "('S1', '供应类', NULL, '/S1/', 1), ('S101', '原料', 'S1', '/S1/S101/', 1)"));
        // Customer 3 gets one class in each customer dimension, and the row below puts the same
        // unit in a supplier class, so one unit can fill all three class columns at once.
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '3', '0101'), (2, '3', '0201'), (3, '5', '9901')"));
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (1, '3', 'S101')"));
    }
    // Looks through the nodes from the first and returns the index of the first one whose record
    // has exactly this name, or -1. Nodes without a record are passed over. The index is what
    // SetNodeChecked and OnClickBoxNode take, so callers check for -1 where the class might be
    // absent.
    static int nodeNamed(const TNavigateTreeView& tree, const QString& name)
    {
        const TTreeNodes& nodes = tree.treeModel()->nodes();
        for (int n = 0; n < nodes.Count(); ++n)
            if (tree.Record(n) && tree.Record(n)->Name == name) return n;
        return -1;
    }
    // Reads the rows that pass the form's current filters, so it shows the effect of a filter as
    // well as of a query. It leaves the dataset at its end; tests locate a customer again before
    // using the current row.
    static QStringList listed(TTAF071Form& form)
    {
        QStringList out;
        TADODataSet& r = form.datasetResult;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(CustomerMasterTest, ANewCustomerTakesItsDefaultsAndFirstRowsAndAPostCodeAloneIsRefusedByItsLabel)
{
    auto form = master();
    // Does one whole entry: opens the append, checks that the page for new customers is offered,
    // fills the three common fields, lets the caller fill the detail rows and posts. The result is
    // the text of the refusal, or an empty string when the save went through, so both outcomes can
    // be compared.
    const auto append = [&](const char* name, const std::function<void()>& rows) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_TRUE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet2)));
        type(*form, "CAUnitNm", QString::fromUtf8(name));
        type(*form, "CAUnitCode", QStringLiteral("N"));
        type(*form, "ExteriorUnitAreaNo", QStringLiteral("71"));
        rows();
        return post(*form);
    };
    // A post code without an address makes an incomplete address row. The refusal has to name the
    // field by its label, and the count of 0 shows that the customer itself was not written
    // either: master and first rows are saved together or not at all.
    const QString refused = append("庚公司", [&] { type(form->DataSetTBD030, "MailNo", QStringLiteral("200000")); });
    EXPECT_TRUE(refused.contains(QStringLiteral("地址")) && refused.contains(QStringLiteral("没有填写"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '庚公司'")), 0);

    EXPECT_EQ(append("庚公司",
                     [&] {
                         type(form->DataSetTBD030, "ExteriorUnitAddress", QStringLiteral("中山路1号"));
                         type(form->DataSetTAD003, "CustDeptName", QStringLiteral("采购部"));
                         type(form->DataSetTAD007, "Name", QStringLiteral("赵六"));
                     }),
              QString());
    // The number is given by the program, so the new unit is found by its name and the number is
    // used for the checks after it.
    const QString unit = text(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm = '庚公司'"));
    // The text 1/11/ reads as type 1, then StopUseState 1 and AutoVerifyMark 1 with no slash
    // between them. The last part is the manager, who defaults to the person logged in.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitTypeNo || '/' || StopUseState || AutoVerifyMark || '/' || ManageManNo FROM TAF071 "
                                  "WHERE CAUnitNo = '%1'").arg(unit)),
              QStringLiteral("1/11/") + dm->LoginInfo.HandlerNo);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAddress || '/' || CustDeptName || '/' || Name FROM VAF071_01 WHERE CAUnitNo = '%1'").arg(unit)),
              QStringLiteral("中山路1号/采购部/赵六"));
    // The "其它" page is for new customers only.
    ASSERT_TRUE(editRow(*form, "3"));
    EXPECT_FALSE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet2)));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(CustomerMasterTest, ARenameWithAQuoteIsLoggedAndADeleteTakesTheInformationValues)
{
    auto form = master();
    // The first new name has a quote in it, which would break a statement built from plain text.
    // The second rename then has to log that quoted name as the old one.
    for (const char* name : {"丙'公司", "丙二公司"}) {
        ASSERT_TRUE(editRow(*form, "3"));
        type(*form, "CAUnitNm", QString::fromUtf8(name));
        EXPECT_EQ(post(*form), QString()) << name;
    }
    // Each log row keeps the name before the change. After the renames to 丙'公司 and 丙二公司 the oldest
    // row holds 丙公司 and the newest 丙'公司; the two orders by ID read one end each.
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '3' ORDER BY ID")), QStringLiteral("丙公司"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '3' ORDER BY ID DESC")), QStringLiteral("丙'公司"));

    // Customer 5 gets an information value and a target kind straight in the tables. Both sit
    // outside the customer's own row and would be left behind if the delete touched TAF071 alone.
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('5', 'F', 'x')"));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '5')"));
    EXPECT_EQ(deleteRow(*form, "5"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE ExteriorUnitNo = '5'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073 WHERE CAUnitNo = '5'")), 0);
}

// Which customers the list holds: the employee chosen, how he counts, and the operator's reach.
TEST_P(CustomerMasterTest, TheListFollowsTheChosenEmployeeAndHowHeIsLinked)
{
    auto form = master();
    // Tab 0 takes managed or linked customers, tab 1 the managed and tab 2 the linked ones. E91
    // manages 1 and 4 but has no link, so his tab 2 is empty; 0002 manages 3 and is linked to 4.
    // With no employee chosen, tab 1 drops customer 5, who has no manager. The value -1 on tab 2
    // gives the customers without a link, so 4 is missing; on tab 1 it narrows nothing.
    const struct {
        const char* emp;
        int tab;
        QStringList units;
    } cases[] = {
        {"", 0, {"1", "3", "4", "5"}},        {"", 1, {"1", "3", "4"}},
        {"E91", 0, {"1", "4"}},              {"E91", 1, {"1", "4"}},     {"E91", 2, {}},
        {"0002", 0, {"3", "4"}},             {"0002", 2, {"4"}},
        {"-1", 1, {"1", "3", "4", "5"}},     {"-1", 2, {"1", "3", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.emp) + " tab " + std::to_string(c.tab));
        form->TabControlMan->setCurrentIndex(c.tab);
        form->EmpNo->SetValue(QString::fromLatin1(c.emp));
        form->Requery();
        EXPECT_EQ(listed(*form), c.units);
    }
    // The name filter matches the code too; the target kinds narrow the loaded rows.
    form->EmpNo->SetValue(QString());
    form->TabControlMan->setCurrentIndex(0);
    form->Requery();
    // No Requery follows, so the box works on the rows already loaded. KH is in no name, but it is
    // in the code KH4 of customer 4.
    form->CAUnitNm->setText(QStringLiteral("KH"));
    EXPECT_EQ(listed(*form), QStringList({"4"}));
    form->CAUnitNm->setText(QString());
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindName, ManageManList) VALUES ('K1', '重点', '')"));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '3'), ('K1', '5')"));
    // Setting the box is followed by ApplyTargetKinds, which does the narrowing. K1 was given to 3
    // and 5 after the list was loaded, so the kinds are read when they are applied, not together
    // with the list.
    form->QCustKindNo->SetValue(QStringLiteral("K1"));
    form->ApplyTargetKinds();
    EXPECT_EQ(listed(*form), QStringList({"3", "5"}));
    EXPECT_EQ(text(QStringLiteral("SELECT DCustKindName FROM VAF071_01 WHERE CAUnitNo = '3'")), QStringLiteral("重点"));
}

TEST_P(CustomerMasterTest, AnOperatorWithoutTheRightsSeesAndChangesOnlyHisOwnCustomers)
{
    // The login comes before the form is made, because master() reads the rights of the object at
    // that moment.
    logInOperator();
    auto form = master();
    EXPECT_FALSE(form->MayViewOthers());
    EXPECT_FALSE(form->DeptNo->isEnabled());
    // The operator manages 3 and is linked to 4. Tab 1 counts managed customers only, so 4 leaves
    // the list there and comes back on tab 0, where the edits below need it.
    EXPECT_EQ(listed(*form), QStringList({"3", "4"})) << "managed or related";
    form->TabControlMan->setCurrentIndex(1);
    form->Requery();
    EXPECT_EQ(listed(*form), QStringList({"3"}));
    form->TabControlMan->setCurrentIndex(0);
    form->Requery();

    // His own: the edit is offered and the server lets the save through.
    ASSERT_TRUE(editRow(*form, "3"));
    type(*form, "Memo", QStringLiteral("己管"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TAF071 WHERE CAUnitNo = '3'")), QStringLiteral("己管"));
    // Another's: not offered on the form.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->Execute());

    // Whatever the client does, the server refuses another's unit and passes his own.
    const struct {
        const char* unit;
        bool passes;
    } writes[] = {{"3", true}, {"4", false}, {"5", false}, {"3,4", false}};
    for (const auto& w : writes) {
        SCOPED_TRACE(w.unit);
        const QStringList units = QString::fromLatin1(w.unit).split(u',');
        // Writes past the form, in the way a client could: the scope names the bill, the right,
        // the units and their key field, and the update runs inside it. Without the commit nothing
        // is kept. The refusal may come from any of these steps, so the whole lambda is what has
        // to throw.
        const auto write = [&] {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TAF071"), 203, units, QStringLiteral("CAUnitNo")));
            bills::SqlArgs args;
            const QString in = orvia::modules::customers::inList(units, args);
            bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF071 SET TaxNo = 'T' WHERE CAUnitNo IN (%1)").arg(in), args);
            scope.commit();
        };
        if (w.passes) EXPECT_NO_THROW(write());
        else EXPECT_THROW(write(), std::exception);
    }
    // Only customer 3 may carry the mark. A count of 2 would mean that a refused batch had still
    // changed customer 4 or 5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE TaxNo = 'T'")), 1);
}

TEST_P(CustomerMasterTest, TheInformationWindowFollowsTheListAndRelatesEmployeesOnce)
{
    // One address for customer 3 and two for customer 4, so the record count alone tells which
    // customer the page is showing.
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('3', '9003', '三号路'), "
                          "('4', '9004', '四号路'), ('4', '9005', '五号路')"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    // A double click on the list opens it; it goes and comes back with the form.
    Q_EMIT form->ResultGrid()->doubleClicked(QModelIndex());
    TCustomerInfoWindow* info = form->InfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    form->hide();
    EXPECT_FALSE(info->isVisible());
    form->show();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->UnitName->text(), QStringLiteral("丙公司"));
    // The current page follows the list.
    info->PageControl1->setCurrentIndex(TCustomerInfoWindow::Addresses);
    TvqBaseCustomizeTableForm* addresses = info->PageForm(TCustomerInfoWindow::Addresses);
    ASSERT_NE(addresses, nullptr);
    EXPECT_EQ(addresses->datasetResult.RecordCount(), 1);
    // Moving the list is the only step taken here. Window and address page must follow by
    // themselves, and the page goes from one row to two.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    EXPECT_EQ(info->CurrentUnit(), QStringLiteral("4"));
    EXPECT_EQ(addresses->datasetResult.RecordCount(), 2);

    info->PageControl1->setCurrentIndex(TCustomerInfoWindow::Related);
    // Replaces the choice of an employee with a fixed answer. The loop then relates E91 to
    // customer 4 twice; both rounds report success, but only one link may exist afterwards.
    info->ChooseEmployee = [] { return QStringLiteral("E91"); };
    for (int i = 0; i < 2; ++i) {
        boxes.requests.clear();
        info->ActSetEmpExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功"));
    }
    // The text 1/D1/…/0 reads as one link, the department found for E91 in TAF183, the person
    // logged in as handler, and AutoMark 0 for a link set by hand. BlNo > 1000 shows that the
    // number came from the counter.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(DeptNo) || '/' || MIN(HandleManNo) || '/' || MIN(AutoMark) FROM TAD006 "
                                  "WHERE EmpNo = 'E91' AND CustNo = '4' AND BlNo > 1000")),
              QStringLiteral("1/D1/") + dm->LoginInfo.HandlerNo + QStringLiteral("/0"));
    // Two rows: the link of the operator from the set-up and the one just made for E91. The page
    // has been read again without being asked to.
    EXPECT_EQ(info->PageForm(TCustomerInfoWindow::Related)->datasetResult.RecordCount(), 2);
}

TEST_P(CustomerMasterTest, TheWorkRecordsOfTheFormRegisteredForThemFollowTheCustomer)
{
    direct(QStringLiteral("INSERT INTO TAD026 (OperationSwitchNo, OperationSwitchName, StopUseState) VALUES ('W1', '拜访', 1), ('W2', '回访', 1)"));
    // The records are read through a view the driver knows no column types of: their times are written as the driver writes them.
    direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkTypeNo, WorkDescr, Dt, StartTime, EndTime, RegManNo, RegTime, ExteriorUnitNo) VALUES "
                          "(1, 'E91', 'W1', '送样 50%', '2026-03-01 00:00:00.000', '2026-03-01 09:00:00.000', '2026-03-01 14:30:00.000', 'E91', "
                          "'2026-03-01 09:00:00.000', '3'), "
                          "(2, 'E91', 'W2', '回访', '2026-03-09 00:00:00.000', NULL, NULL, 'E91', '2026-03-09 00:00:00.000', '3'), "
                          "(3, 'E91', 'W1', '送样', '2026-03-02 00:00:00.000', NULL, NULL, 'E91', '2026-03-02 00:00:00.000', '4')"));
    // The page without a form can be checked only as long as nothing has registered TDF006Form in
    // this process. This test registers it itself a few lines below, so a later run in the same
    // process may find the entry and pass over this block.
    if (!FindBillClassEntry(QStringLiteral("TDF006Form"))) {
        // Without a registered work-record form the page is not offered.
        auto form = master();
        ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
        EXPECT_FALSE(form->InfoWindow()->PageControl1->isTabVisible(TCustomerInfoWindow::Work));
        EXPECT_EQ(form->InfoWindow()->PageForm(TCustomerInfoWindow::Work), nullptr);
    }
    // The projects module registers its work-record form for the page.
    modules::projects::registerProjectsModule();
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    ASSERT_TRUE(info->PageControl1->isTabVisible(TCustomerInfoWindow::Work));
    EXPECT_EQ(info->PageControl1->tabText(TCustomerInfoWindow::Work), QStringLiteral("工作记录"));
    info->PageControl1->setCurrentIndex(TCustomerInfoWindow::Work);
    TvqBaseCustomizeTableForm* records = info->PageForm(TCustomerInfoWindow::Work);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->datasetResult.RecordCount(), 2);
    EXPECT_EQ(records->datasetResult.FieldByName(QStringLiteral("Dt")).DisplayLabel(), QStringLiteral("时间"));
    EXPECT_FALSE(records->datasetResult.FieldByName(QStringLiteral("StartTime")).Visible());
    ASSERT_TRUE(records->datasetResult.Locate(QStringLiteral("ID"), Variant(1)));
    // The hint belongs to the current record, which is why record 1 is located first. The start is
    // given with its date, the end with its time alone.
    EXPECT_EQ(info->GetWorkRecordHint(), QStringLiteral("2026-03-01 09:00:00～14:30:00"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    EXPECT_EQ(records->datasetResult.RecordCount(), 1) << "the page follows the list";

    // The records' own condition keeps to the customer shown.
    const auto queried = [&] {
        info->QueryWorkRecords();
        QStringList out;
        for (records->datasetResult.First(); !records->datasetResult.Eof(); records->datasetResult.Next())
            out << records->datasetResult.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        out.sort();
        return out;
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    // Record 3 is of 2 March but belongs to customer 4, so a range starting that day finds record
    // 2 alone. The text 0% is found in the middle of 送样 50%. The case _访 proves that the text is
    // taken literally: as a wildcard the underscore would match 回访.
    const struct {
        const char *kind, *from, *to, *text;
        QStringList records;
    } cases[] = {
        {"", "", "", "", {"1", "2"}},
        {"W1", "", "", "", {"1"}},
        {"", "2026-03-09", "2026-03-09", "", {"2"}},
        {"", "2026-03-02", "", "", {"2"}},
        {"", "", "2026-03-01", "", {"1"}},
        {"", "", "", "50%", {"1"}},
        {"", "", "", "0%", {"1"}},
        {"", "", "", "_访", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.from + "/" + c.to + c.text);
        // The kind and both dates are reset in each round before a date is set, so that no case
        // inherits a bound from the one before it.
        info->OperationSwitch->SetValue(QString::fromLatin1(c.kind));
        info->DtFrom->clearDate();
        info->DtTo->clearDate();
        if (*c.from) info->DtFrom->setDate(QDate::fromString(QLatin1String(c.from), Qt::ISODate));
        if (*c.to) info->DtTo->setDate(QDate::fromString(QLatin1String(c.to), Qt::ISODate));
        info->SwitchDescr->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(queried(), c.records);
    }
    // An end before the start is taken as the start, after saying so.
    info->SwitchDescr->clear();
    // From 9 March to 1 March: the message appears, the end is moved to 9 March, and the query
    // still runs with that one day, which finds record 2.
    info->DtFrom->setDate(QDate(2026, 3, 9));
    info->DtTo->setDate(QDate(2026, 3, 1));
    boxes.requests.clear();
    EXPECT_EQ(queried(), QStringList{QStringLiteral("2")});
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    EXPECT_EQ(info->DtTo->date(), QDate(2026, 3, 9));
}

TEST_P(CustomerMasterTest, ASidePanelOpensOnTheCustomersRowsAndTakesTheirHeight)
{
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D31', '3', '采购部'), ('D32', '3', '财务部')"));
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    EXPECT_TRUE(info->ScrollBoxCondi->isHidden());
    EXPECT_TRUE(info->SpeedButtonToll->isHidden());
    TvqBaseCustomizeTableForm* page = info->PageForm(TCustomerInfoWindow::Departments);
    ASSERT_NE(page, nullptr);
    TvqFoldingPanel* departments = info->SidePanel(TCustomerInfoWindow::SideDepartments);
    // Opening the panel is what the test does before asking for its form. That form must be
    // another object than the one on the page, so that the two can stand side by side with rows of
    // their own.
    departments->DoExpand(true);
    TvqBaseCustomizeTableForm* side = info->SideForm(TCustomerInfoWindow::SideDepartments);
    ASSERT_NE(side, nullptr);
    EXPECT_NE(side, page) << "a form of its own beside the page's";
    EXPECT_EQ(side->datasetResult.RecordCount(), 2);
    EXPECT_EQ(departments->TitleText(), QStringLiteral("客户部门"));
    // What is left of the panel's height after its title and two grid rows has to be one of two
    // fixed amounts. The height therefore grows with the number of rows, here two departments.
    const int rows = departments->PanelHeight() - departments->TitleHeight() - 2 * side->ResultGrid()->RowHeight();
    EXPECT_TRUE(rows == 32 || rows == 48) << rows;
    // Customer 3 has no persons. The open panel says so in its title and takes a fixed height of
    // 68 below the title instead of one counted from rows; folding it takes the remark off the
    // title again.
    TvqFoldingPanel* persons = info->SidePanel(TCustomerInfoWindow::SidePersons);
    persons->DoExpand(true);
    EXPECT_EQ(persons->TitleText(), QStringLiteral("客户人员 (无关联信息)"));
    EXPECT_EQ(persons->PanelHeight(), persons->TitleHeight() + 68);
    persons->DoExpand(false);
    EXPECT_EQ(persons->TitleText(), QStringLiteral("客户人员"));
}

TEST_P(CustomerMasterTest, ThePagesOfferAppendAndEditOnTheOperatorsOwnCustomers)
{
    logInOperator();
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    // Each round starts on customer 4, since the round before ended on customer 3. For 4 the
    // actions are refreshed by an explicit call; for 3 moving the list must be enough, because no
    // such call follows. The append and edit then appear because the operator manages 3.
    for (int page : {TCustomerInfoWindow::Addresses, TCustomerInfoWindow::Basic}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
        TvqBaseCustomizeTableForm* rows = info->PageForm(page);
        ASSERT_NE(rows, nullptr);
        info->RefreshChildFormActions();
        EXPECT_FALSE(rows->Action(QStringLiteral("actAppend"))->isVisible()) << "another's customer, no right on the page's table";
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
        EXPECT_TRUE(rows->Action(QStringLiteral("actAppend"))->isVisible());
        EXPECT_TRUE(rows->Action(QStringLiteral("actEdit"))->isVisible());
    }
}

TEST_P(CustomerMasterTest, LinksOfAnEmployeeAreAddedOnceAndRemovedInOneOperation)
{
    const QStringList units{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // The result is the number of links added: 3 the first time and 0 for the same units again,
    // with the count confirming that three rows exist. E91 has no link to begin with; the one in
    // the set-up is the operator's.
    EXPECT_EQ(TTAD006Rule::LinkUnits(dm->DBConn, QStringLiteral("E91"), units, QStringLiteral("0001")), 3);
    EXPECT_EQ(TTAD006Rule::LinkUnits(dm->DBConn, QStringLiteral("E91"), units, QStringLiteral("0001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91' AND BlNo IS NOT NULL AND Start1Dt IS NOT NULL")), 3);
    // Takes off two of the three links in one call and has to leave the link to 4 alone.
    TTAD006Rule::UnlinkUnits(dm->DBConn, QStringLiteral("E91"), {QStringLiteral("3"), QStringLiteral("5")});
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo FROM TAD006 WHERE EmpNo = 'E91'")), QStringLiteral("4"));
}

// A kind's managers are whole elements of its list; a unit has one kind, and a cancel takes off only the kind named.
TEST_P(CustomerMasterTest, TargetKindsAreSetByTheirManagersOnlyAndReplaceEachOther)
{
    // The list of K1 is put together in SQL from '%1' and '1,E91' because %11 would be read by
    // QString::arg as marker number 11. The result is 00021,E91, which begins with the operator's
    // number without holding it as an element. In K2 he is a whole element, and K3 has an empty
    // list.
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindName, ManageManList) VALUES ('K1', '大客户', '%1' || '1,E91'), "
                          "('K2', '重点', 'E91,%1'), ('K3', '潜在', '')")
               .arg(Operator));
    logInOperator();
    // Gives the number of kinds customer 3 has and the smallest of them, such as 1:K2. If a second
    // kind were added beside the first, the text would begin with 2.
    const QString kindOf3 = QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MIN(DCustKindNo), '') FROM TAF073 WHERE CAUnitNo = '3'");
    const struct {
        const char* kind;
        int mode;
        const char* refusal; // empty: passes
        const char* after;
    } steps[] = {
        {"K1", 1, "管理员", "0:"},  // "00021" is not "0002"
        {"K2", 1, "", "1:K2"},
        {"K3", 1, "", "1:K3"},      // a second kind takes the first one's place
        {"K2", 2, "", "1:K3"},      // cancelling another kind leaves it
        {"K3", 2, "", "0:"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.kind) + " mode " + std::to_string(s.mode));
        QString refused;
        try {
            // Mode 1 gives the kind and mode 2 takes it off. The text of the exception is kept for
            // the comparison; when nothing is thrown it stays empty, which is what the passing
            // steps expect.
            applyTargetKind(dm->DBConn, {QStringLiteral("3")}, QLatin1String(s.kind), s.mode);
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what());
        }
        if (*s.refusal) EXPECT_TRUE(refused.contains(QString::fromUtf8(s.refusal))) << refused.toStdString();
        else EXPECT_EQ(refused, QString());
        EXPECT_EQ(text(kindOf3), QLatin1String(s.after));
    }
    // Units he does not manage are refused in the same batch, and none of them changes.
    EXPECT_THROW(applyTargetKind(dm->DBConn, {QStringLiteral("3"), QStringLiteral("5")}, QStringLiteral("K3"), 1), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073")), 0);
}

// Pictures of the customer master with its information window, the credit settings and the unit import window.
TEST_P(CustomerMasterTest, Screenshots)
{
    classes();
    auto form = master();
    form->resize(1100, 640);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    // Only that a picture came about is checked, by a result that is not empty. Its content is not
    // compared, so a changed layout does not fail here.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("customer-master")).isEmpty());
    form->ActionManagerExecute();
    ASSERT_NE(form->InfoWindow(), nullptr);
    form->InfoWindow()->PageControl1->setCurrentIndex(TCustomerInfoWindow::Addresses);
    EXPECT_FALSE(saveScreenshot(form->InfoWindow(), QStringLiteral("customer-master-information-window")).isEmpty());
    auto credit = make<TTAF071CreditFrm>(900, 560);
    EXPECT_FALSE(saveScreenshot(credit.get(), QStringLiteral("customer-credit-settings")).isEmpty());
    TTAF071_MessageImportForm import;
    import.setDataModule(dm.get());
    import.Initialize();
    import.show();
    EXPECT_FALSE(saveScreenshot(&import, QStringLiteral("unit-import-window")).isEmpty());
}

// A link entered in its form takes the next whole number of the links' counter.
TEST_P(CustomerMasterTest, ALinkEnteredInItsFormIsNumberedByTheLinksCounter)
{
    // The department is added only if it does not exist yet, so this works whether or not the seed
    // already has a D1.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) SELECT 'D1', 'D1', '一部', 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM TAF066 WHERE DeptNo = 'D1')"));
    auto form = make<TTAD006Form>();
    // The list of messages is emptied first, so that the check after the append sees only what
    // opening the entry says. A failure of the numbering would show up there as a message, and its
    // text is printed.
    boxes.requests.clear();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    type(*form, "EmpNo", QStringLiteral("E91"));
    type(*form, "CustNo", QStringLiteral("5"));
    type(*form, "DeptNo", QStringLiteral("D1"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '5' AND BlNo > 1000")), 1);
}

// Links from the sales deliveries of whole days, each pair once, with the salesman's department.
TEST_P(CustomerMasterTest, LinksAreImportedFromTheSalesDeliveriesOfWholeDaysOnce)
{
    auto form = make<TTAD006Form>();
    // Replaces the question for the period with the days 1 to 31 March. Both are given without a
    // time of day, so the import itself has to take the last day as a whole.
    form->ChooseRange = [] {
        return TTAD006Form::DateRange{DateTime::fromQDate(QDate(2026, 3, 1)), DateTime::fromQDate(QDate(2026, 3, 31))};
    };
    // Runs the import once and returns the last message shown. The list is emptied first, since
    // otherwise a silent run would return the message of the run before.
    const auto importOnce = [&] {
        boxes.requests.clear();
        form->actCatchFromTBC003Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    const bool pg = isPg();
    // The account set may lack the sales table. The name is compared without regard to case on
    // both backends, because PostgreSQL folds unquoted names to lower case.
    const bool withSales = count(pg ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                                     "AND lower(table_name) = 'tbc003'")
                                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TBC003' COLLATE NOCASE")) > 0;
    // If the table is missing, the import has to report no records instead of failing. Only then
    // is a small table made for the rest of the test, with a time column type that suits the
    // backend.
    if (!withSales) {
        EXPECT_EQ(importOnce(), QStringLiteral("无记录生成。")) << "an account set without sales deliveries";
        direct(QStringLiteral("CREATE TABLE TBC003 (ID INTEGER, BlNo VARCHAR(30), bldt %1, EmpNo VARCHAR(20), CAUnitNo VARCHAR(20), "
                              "SquareManTypeNo VARCHAR(20), OperationDt %1)")
                   .arg(QLatin1String(pg ? "TIMESTAMP" : "TEXT")));
    }
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    // S1 and S2 are the same pair and make one link; S2, at 23:30 on the last day, still counts.
    // S3 at midnight on 1 April and S4 on 28 February lie outside. S5 has another SquareManTypeNo,
    // and the pair of S6 is linked already. S7 makes the second link, since managing customer 1 is
    // not a link to it. That gives two.
    direct(QStringLiteral("INSERT INTO TBC003 (BlNo, bldt, EmpNo, CAUnitNo, SquareManTypeNo, OperationDt) VALUES "
                          "('S1', '2026-03-01 08:00:00.000', 'E91', '3', 'WLDW', '2026-03-01 09:00:00.000'), "
                          "('S2', '2026-03-31 23:30:00.000', 'E91', '3', 'WLDW', '2026-03-31 23:40:00.000'), "
                          "('S3', '2026-04-01 00:00:00.000', 'E91', '5', 'WLDW', '2026-04-01 00:10:00.000'), "
                          "('S4', '2026-02-28 23:59:00.000', 'E91', '6', 'WLDW', '2026-02-28 23:59:00.000'), "
                          "('S5', '2026-03-10 10:00:00.000', 'E91', 'C91', 'GS', '2026-03-10 10:00:00.000'), "
                          "('S6', '2026-03-10 10:00:00.000', '%1', '4', 'WLDW', '2026-03-10 10:00:00.000'), "
                          "('S7', '2026-03-11 10:00:00.000', 'E91', '1', 'WLDW', '2026-03-11 10:00:00.000')")
               .arg(Operator));
    EXPECT_EQ(importOnce(), QStringLiteral("生成2条记录。"));
    // AutoMark is 1 for an imported link, against 0 for one set by hand, and D1 is the department
    // E91 has in TAF183.
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || DeptNo || '/' || AutoMark FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '3'")),
              QStringLiteral("3/D1/1"));
    // The link takes the OperationDt of the later delivery, S2 at 23:40, and not its bldt of 23:30
    // nor the time of S1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Start1Dt FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '3'")).toDateTime().toQDateTime(Qt::UTC),
              QDateTime(QDate(2026, 3, 31), QTime(23, 40), Qt::UTC));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE BlNo IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91'")), 2);
    EXPECT_EQ(importOnce(), QStringLiteral("无记录生成。"));
}

// In the main window the master asks for its condition at once and lists nothing before; its OK takes the
// typed name and the target kind; ticking every row of more than 200 asks first.
TEST_P(CustomerMasterTest, TheFirstShowAsksForTheConditionAndTickingAllAbove200Asks)
{
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindName, ManageManList) VALUES ('K1', '重点', '')"));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '3'), ('K1', '4')"));
    // Declared before the form, so that the form goes first when the test ends. The window stays
    // hidden until the dialog has been replaced below; showing it is what makes the form ask for
    // its condition.
    QWidget window;
    int asked = 0;
    int listedWhileAsked = -1;
    std::unique_ptr<TTAF071Form> form;
    form = master(&window);
    // Plays the user in the condition dialog. It first notes how many rows are listed, with -1 for
    // a dataset not open, so the expected 0 means open and still empty. Then it types a name,
    // chooses a kind and confirms.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        listedWhileAsked = form->datasetResult.Active() ? form->datasetResult.RecordCount() : -1;
        form->wwDBEdit11->setText(QStringLiteral("公司"));
        form->DCustType->SetValue(QStringLiteral("K1"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    window.show();
    // The question comes while events are processed, so the test waits until it has been asked
    // once and the form has left its query state. Reading the list earlier could still find it
    // empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(listedWhileAsked, 0);
    // The kind chosen in the dialog has to reach the box of the list as well. Customers 3 and 4
    // have K1 and a name with 公司; 1 and 5 lack the kind.
    EXPECT_EQ(form->QCustKindNo->Value(), QStringLiteral("K1"));
    EXPECT_EQ(listed(*form), QStringList({"3", "4"}));

    // 201 customers ask before ticking; 200 are ticked at once.
    form->wwDBEdit11->clear();
    form->QCustKindNo->SetValue(QString());
    form->ApplyTargetKinds();
    // Makes 197 customers, which with 1, 3, 4 and 5 gives 201, one above the limit. The second
    // case deletes B1 to reach exactly 200, the largest number ticked without a question.
    direct(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 197) "
                          "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                          "SELECT 'B' || i, 'B' || i, '批量' || i, 1, 1, 1, '2026-01-01' FROM n"));
    const struct {
        int units, asks, ticked;
    } cases[] = {{201, 1, 200}, {200, 0, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        if (c.units == 200) direct(QStringLiteral("DELETE FROM TAF071 WHERE CAUnitNo = 'B1'"));
        form->Requery();
        ASSERT_EQ(form->datasetResult.RecordCount(), c.units);
        boxes.requests.clear();
        // The answer is laid ready before the click. With 201 rows Yes ticks the first 200; with
        // 200 rows nothing is asked. The second click on the box takes all ticks off.
        boxes.answers = {IDYES};
        form->CheckAllBox()->click();
        ASSERT_EQ(int(boxes.requests.size()), c.asks);
        if (c.asks) EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前的记录数为201，是否只勾选前200条记录？"));
        EXPECT_EQ(form->RowSelect()->SelectedCount(), c.ticked);
        form->CheckAllBox()->click();
        EXPECT_EQ(form->RowSelect()->SelectedCount(), 0);
    }
}

// The navigation column folds to 3 pixels at its splitter and comes back at its width, the fold button riding on
// the splitter; the status strip keeps the log, information and trade buttons at the right, which run their actions.
TEST_P(CustomerMasterTest, TheNavigationFoldsAtItsSplitterAndTheStatusButtonsKeepToTheRight)
{
    auto form = master();
    TSideColumn* side = form->SideColumn();
    ASSERT_NE(side, nullptr);
    QSplitter* splitter = side->Splitter();
    EXPECT_EQ(splitter->widget(0), form->findChild<QWidget*>(QStringLiteral("PanelNavigation")));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(form->ResultGrid()));
    EXPECT_EQ(splitter->sizes().value(0), TTAF071Form::NavigationWidth);
    // Maps the middle of the button's upper edge into the splitter's coordinates and asks whether
    // it lies within the handle's width. It also asks for visibility, since a hidden button could
    // still have the right position.
    const auto onHandle = [&] {
        const QRect handle = splitter->handle(1)->geometry();
        const QPoint at = side->MovedBtn()->mapTo(splitter, QPoint(side->MovedBtn()->width() / 2, 0));
        return handle.left() <= at.x() && at.x() <= handle.right() && side->MovedBtn()->isVisible();
    };
    // The clicks fold, open and fold again. The sign tells what the next click does: > opens a
    // folded column and < folds an open one.
    const struct {
        int width;
        const char* text;
    } clicks[] = {{TSideColumn::FoldedWidth, ">"}, {TTAF071Form::NavigationWidth, "<"}, {TSideColumn::FoldedWidth, ">"}};
    for (const auto& c : clicks) {
        side->MovedBtn()->click();
        EXPECT_EQ(splitter->sizes().value(0), c.width);
        EXPECT_EQ(side->MovedBtn()->text(), QLatin1String(c.text));
        EXPECT_TRUE(onHandle());
    }
    // The column was folded by the last click and is now widened from outside. The next click must
    // fold it, so the button goes by the actual width and not by what its last click did.
    splitter->setSizes({300, 500});
    EXPECT_TRUE(onHandle()) << "dragged elsewhere the button stays on the splitter";
    side->MovedBtn()->click();
    EXPECT_EQ(splitter->sizes().value(0), TSideColumn::FoldedWidth) << "a column wider than 3 folds";

    auto* status = form->findChild<QFrame*>(QStringLiteral("PanelStatue"));
    ASSERT_NE(status, nullptr);
    auto* log = status->findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    auto* info = status->findChild<QPushButton*>(QStringLiteral("BitBtn8"));
    auto* trade = status->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(log && info && trade);
    for (int width : {900, 1300}) {
        form->resize(width, 600);
        // The last pixel of the frame is width - 1, so this waits for the log button to end 10
        // pixels before it. Waiting is needed because the layout may follow the new size only
        // later. The gaps of 12 and 24 to the next two buttons are then measured in the same way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return status->width() > width - 100 && status->width() - 1 - log->geometry().right() == 10; }, 5000))
            << width;
        EXPECT_EQ(log->x() - 1 - info->geometry().right(), 12);
        EXPECT_EQ(info->x() - 1 - trade->geometry().right(), 24);
    }
    int traded = 0;
    // Counts the call and answers with a cancel, so the click can be checked without a dialog
    // blocking the test.
    form->RunTradeDialog = [&](TvqBaseCustDialog&) { return ++traded, int(mrCancel); };
    trade->click();
    EXPECT_EQ(traded, 1);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    info->click();
    ASSERT_NE(form->InfoWindow(), nullptr);
    EXPECT_TRUE(form->InfoWindow()->isVisible());
}

// "其它" holds the set-up forms under "基础设置" and the list's work; each set-up form opens on its code, is freed
// when closed, and what it set up shows at once: a new class in its tree, defined fields as the information pages.
TEST_P(CustomerMasterTest, TheSetupFormsOpenFromTheOtherMenuAndTheFormFollowsWhatWasSetUp)
{
    // Registers the module first, so that the set-up forms can be opened from their codes.
    modules::customers::registerCustomersModule();
    auto form = master();
    auto* other = form->findChild<QMenu*>(QStringLiteral("PopupMenuOther"));
    ASSERT_NE(other, nullptr);
    QStringList items;
    // A submenu is listed by its object name and a plain entry by its text, which lets one list
    // check both the order at the ends and the entries between.
    for (QAction* a : other->actions()) items << (a->menu() ? a->menu()->objectName() : a->text());
    EXPECT_EQ(items.first(), QStringLiteral("ActSetTypeNo"));
    EXPECT_EQ(items.last(), QStringLiteral("权限"));
    EXPECT_TRUE(items.contains(QStringLiteral("导出")) && items.contains(QStringLiteral("字段"))) << items.join(u',').toStdString();
    auto* list = form->findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->actions().contains(form->Action(QStringLiteral("actrelevancyCustClsNo"))));
    EXPECT_FALSE(form->Action(QStringLiteral("actrelevancyCustClsNo"))->isVisible()) << "no handle of the object offers it";
    EXPECT_EQ(form->findChild<QToolButton*>(QStringLiteral("ToolQther"))->menu(), other);

    EXPECT_FALSE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheetMessage)));
    EXPECT_TRUE(form->SBtnShowMessage->isHidden());
    // The SQL in each case is run while the set-up form is open and does the work a user would do
    // in it. What the master shows afterwards can only come from reading again once the form is
    // closed. A width of 0 leaves the size unchecked, and an empty statement changes nothing.
    const struct {
        const char *action, *code, *formClass, *made;
        int width;
    } cases[] = {
        {"ActSetCAClsNo", "TAD011", "TTAD011Form",
         "INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES ('07', '渠道', NULL, '/07/', 7, 1), "
         "('0701', '直销', '07', '/07/0701/', 1, 1)", 750},
        {"ActSetSplClsNo", "TAF040", "TTAF040Form",
         "INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES ('S7', '外协', NULL, '/S7/', 7), "
         "('S701', '加工', 'S7', '/S7/S701/', 1)", 750},
        {"ActSetMessageField", "TDH001", "TTDH001Form",
         "INSERT INTO TDH001 (MessageFieldNo, MessageFieldName, MessageFieldType, FieldType, ListNo) VALUES ('BANK', '开户行', 'C', '1', 1)", 0},
        {"ActTAD004", "TAD004", "TTAD004Form", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The guarded pointer turns null when the form is destroyed. The test waits for that,
        // since the form may be deleted only after control has returned to the event loop.
        QPointer<TvqRootForm> shown;
        int opened = 0;
        form->RunSetupForm = [&](TvqRootForm& setup) {
            shown = &setup;
            ++opened;
            EXPECT_STREQ(setup.metaObject()->className(), QByteArray(QByteArray("orvia::modules::customers::") + c.formClass).constData());
            EXPECT_EQ(setup.ObjectNo, dm->GetObjectNoOfBillKind(QLatin1String(c.code)));
            if (c.width) EXPECT_EQ(setup.size(), QSize(750, 650));
            if (*c.made) direct(QString::fromUtf8(c.made));
        };
        form->Action(QLatin1String(c.action))->Execute();
        EXPECT_EQ(opened, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 2000)) << "the set-up form is freed once closed";
    }
    // The new classes are found in the trees of a master that was open all the time. The field
    // BANK likewise brings up the information page and the button, both of which were hidden at
    // the start.
    EXPECT_GE(nodeNamed(*form->CAUnitTrees1->CustAreaTree, QStringLiteral("直销")), 0);
    EXPECT_GE(nodeNamed(*form->CAUnitTrees1->SplAreaTree, QStringLiteral("加工")), 0);
    EXPECT_TRUE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheetMessage)));
    EXPECT_FALSE(form->SBtnShowMessage->isHidden()) << "the information condition is offered now";
}

// Each top-level class has a column showing the unit's class under it; the columns wait in the column chooser.
TEST_P(CustomerMasterTest, EachTopLevelClassHasAColumnWithTheClassOfTheUnitUnderIt)
{
    classes();
    auto form = master();
    // There is one column for each top-level class, named by a prefix and the class number. No
    // column is made for 99, which exists only as the parent named by 9901.
    EXPECT_EQ(form->CustClassColumns(), QStringList({"TEB_KHCOL01", "TEB_KHCOL02"}));
    EXPECT_EQ(form->SplClassColumns(), QStringList({"TEB_GYSCOL" "S1"}));
    const struct {
        // Customer 3 shows its class under each of the three. Customer 5 has only the class 9901,
        // which lies under none of them, so its columns are as empty as those of customer 1, who
        // has no class.
        const char* unit;
        const char *trade, *size, *supply;
    } cases[] = {{"3", "制造", "大型", "原料"}, {"5", "", "", ""}, {"1", "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(c.unit))));
        const auto value = [&](const char* f) { return form->datasetResult.FieldByName(QLatin1String(f)).AsString(); };
        EXPECT_EQ(value("TEB_KHCOL01"), QString::fromUtf8(c.trade));
        EXPECT_EQ(value("TEB_KHCOL02"), QString::fromUtf8(c.size));
        EXPECT_EQ(value("TEB_GYSCOL" "S1"), QString::fromUtf8(c.supply));
        // A customer column with a value belongs to the customer list; a supplier column never does.
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).Tag(), *c.trade ? 0 : -1);
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_GYSCOL" "S1")).Tag(), -1);
    }
    // The column exists in the grid but stays hidden until it is chosen. Its heading is the name
    // of the class, not the number in the field's name.
    TColumn* column = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("TEB_KHCOL01"));
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->Visible());
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).DisplayLabel(), QStringLiteral("行业"));
}

// The customer-class tree narrows the loaded list; a choice holding more than half of it is kept as the other
// side, with the same rows passing.
TEST_P(CustomerMasterTest, TheClassTreeNarrowsTheListAndKeepsTheShorterSide)
{
    classes();
    auto form = master();
    ASSERT_EQ(listed(*form), QStringList({"1", "3", "4", "5"}));
    EXPECT_EQ(form->TypeMode(), 2);
    TMutilNaviTreeView* tree = form->CAUnitTrees1->CustAreaTree;
    EXPECT_EQ(form->CAUnitTrees1->ActiveTree, tree);
    EXPECT_TRUE(tree->isVisibleTo(form->CAUnitTrees1));
    EXPECT_FALSE(form->CAUnitTrees1->AreaTree->isVisibleTo(form->CAUnitTrees1));
    // Four customers are listed. 制造 or 大型 alone holds one of them, so the choice is kept as it is.
    // Once 1 and 4 are in 制造 as well, it holds three of four, more than half, so the one left out
    // is kept and the filter is inverted. The last case checks nothing and gets all rows back.
    const struct {
        const char* linksTo0101; // customers besides 3 in 制造
        const char* checked;
        bool inverted;
        QStringList units;
    } cases[] = {
        {"", "制造", false, {"3"}},
        {"", "大型", false, {"3"}},
        {"1,4", "制造", true, {"1", "3", "4"}},
        {"1,4", "", false, {"1", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        int bl = 10;
        // The guard lets the last two cases name the same customers without inserting a second
        // link. The list is not queried again after these inserts, so the members of a class are
        // read when the choice in the tree is applied.
        for (const QString& unit : QString::fromLatin1(c.linksTo0101).split(u',', Qt::SkipEmptyParts))
            direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) SELECT %1, '%2', '0101' WHERE NOT EXISTS "
                                  "(SELECT 1 FROM TAD010 WHERE CustNo = '%2')").arg(bl++).arg(unit));
        tree->ClearChecks();
        int node = -1;
        if (*c.checked) {
            node = nodeNamed(*tree, QString::fromUtf8(c.checked));
            ASSERT_GE(node, 0);
            tree->SetNodeChecked(node, true);
        }
        // Checking a node in code only sets its mark; this call does what a user's click on the
        // box would start. It is made for the empty choice too, with -1, since clearing the checks
        // would otherwise leave the old filter in place.
        tree->OnClickBoxNode(node);
        EXPECT_EQ(form->TreeFilterInverted(), c.inverted);
        EXPECT_EQ(listed(*form), c.units);
    }
}

// "交易客户": units with sales in the ranges given; the end day counts whole; a product class narrows to its lines
// (class "0": lines of products without one);
// "否" lists the units without sales even when a sales bill names no unit; reversed ranges are refused, the list kept.
TEST_P(CustomerMasterTest, TheTradeConditionFindsTheCustomersWithSalesInTheRanges)
{
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo) VALUES ('C1', 'C1', '甲类', 'B1', 'L1'), "
                          "('0', '0', '未分品类', 'B0', 'L0')"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdNm, BrdClsNo) VALUES ('P1', '甲品', 'C1'), ('P2', '乙品', NULL)"));
    // X3 names no unit. In SQL, NOT IN over a list with a NULL in it is not true for any row, so
    // such a bill could empty the answer to "no sales".
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES "
                          "('TBC003', 'X1', '2026-03-05 18:30:00.000', '3'), ('TBC003', 'X2', '2026-03-06 09:00:00.000', '4'), "
                          "('TBC003', 'X3', '2026-03-07 09:00:00.000', NULL)"));
    // X1 comes to 150 for customer 3. X2 has two lines, 40 and 20, so customer 4 reaches 60 only
    // if the lines are added before they are compared.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, PrdWithinNo, TxSum) VALUES ('TBC003', 'X1', 'P1', 150), "
                          "('TBC003', 'X2', 'P2', 40), ('TBC003', 'X2', 'P2', 20), ('TBC003', 'X3', 'P1', 5)"));
    auto form = master();
    // A least sum of 100 keeps 150 and drops 60; a greatest sum of 60 still takes the 60. The
    // range from 5 March to 5 March finds the sale at 18:30. Class C1 leads to X1 by way of P1,
    // and class 0 to X2, whose product P2 has none. Mark 2 turns the question round and gives 1
    // and 5.
    const struct {
        int mark;
        const char *from, *to, *start, *end, *cls;
        QStringList units;
    } cases[] = {
        {1, "", "", "", "", "", {"3", "4"}},
        {1, "100", "", "", "", "", {"3"}},
        {1, "", "60", "", "", "", {"4"}},
        {1, "", "", "2026-03-05", "2026-03-05", "", {"3"}},
        {1, "", "", "2026-03-06", "", "", {"4"}},
        {1, "", "", "", "", "C1", {"3"}},
        {1, "", "", "", "", "0", {"4"}},
        {2, "", "", "", "", "", {"1", "5"}},
    };
    // Sets all the boxes, using null or a cleared date for an empty text, so that no condition is
    // carried over from the case before.
    const auto set = [&](int mark, const char* from, const char* to, const char* start, const char* end, const char* cls) {
        form->QJYMark->setCurrentIndex(mark);
        form->SumFrom->setValue(*from ? Variant(QString::fromLatin1(from)) : Variant::null());
        form->SumTo->setValue(*to ? Variant(QString::fromLatin1(to)) : Variant::null());
        const auto date = [](TDateEdit* e, const char* d) {
            if (*d) e->setDate(QDate::fromString(QString::fromLatin1(d), Qt::ISODate));
            else e->clearDate();
        };
        date(form->DateTimeFrom, start);
        date(form->DateTimeTo, end);
        form->BrdClsNo->SetValue(QString::fromLatin1(cls));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.start + "-" + c.end + " " + c.cls);
        set(c.mark, c.from, c.to, c.start, c.end, c.cls);
        EXPECT_EQ(!form->PanelJY->isHidden(), c.mark == 1);
        EXPECT_EQ(form->BrdClsNo->Value(), QString::fromLatin1(c.cls));
        form->Requery();
        EXPECT_EQ(listed(*form), c.units);
    }
    const struct {
        const char *from, *to, *start, *end, *message;
    } refusals[] = {{"200", "100", "", "", "最大金额不应小于最小金额"},
                    {"", "", "2026-03-06", "2026-03-05", "结束日期不能小于起始日期，请您重选(输)日期。"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        set(1, r.from, r.to, r.start, r.end, "");
        boxes.requests.clear();
        form->Requery();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(r.message))) << boxes.requests.last().text.toStdString();
        // The rows 1 and 5 are those of the last accepted case, which asked for units without
        // sales. Mark 1 is set by now, so a list read in spite of the refusal would look
        // different.
        EXPECT_EQ(listed(*form), QStringList({"1", "5"})) << "the list stays";
    }
}

// The employee box offers what the operator may name: himself alone without the right to see others, a chosen
// department's staff otherwise; a department change drops an employee outside it.
TEST_P(CustomerMasterTest, TheEmployeeBoxOffersTheEmployeesTheOperatorMayName)
{
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1), ('%1', 'D2', 1)").arg(Operator));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) SELECT 'D1', 'D1', '一部', 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM TAF066 WHERE DeptNo = 'D1')"));
    {
        auto form = master();
        EXPECT_EQ(form->EmployeeRightsFilter(), QString()) << "the super user names anyone";
        form->EmpNo->SetValue(Operator);
        // The operator belongs to D2. Choosing D1 leaves E91 as the only employee offered, so the
        // operator chosen just before is dropped. The list follows without a Requery here: 1 and 4
        // are the customers E91 manages.
        form->DeptNo->SetValue(QStringLiteral("D1"));
        EXPECT_EQ(form->EmployeeRightsFilter(), QStringLiteral("ID='E91'"));
        EXPECT_EQ(form->EmpNo->Value(), QString()) << "the operator is not in D1";
        EXPECT_EQ(listed(*form), QStringList({"1", "4"})) << "the units of D1's staff, managed or related";
    }
    // The first form belongs to the super user and is gone with its block before the login
    // changes. The second one takes the rights of the ordinary operator when it is made.
    logInOperator();
    auto form = master();
    EXPECT_EQ(form->EmployeeRightsFilter(), QStringLiteral("ID='%1'").arg(Operator));
    EXPECT_EQ(form->EmpNo->Value(), Operator) << "the operator is chosen at first";
}

// With information fields defined the condition dialog offers their panel; its terms narrow the list.
TEST_P(CustomerMasterTest, TheInformationFieldsPanelNarrowsTheQuery)
{
    auto bare = master();
    EXPECT_TRUE(bare->SBtnShowMessage->isHidden()) << "no field defined";
    // With no field defined, even a direct call of the handler must build no panel. The form is
    // then released and a new one opened after the inserts, so that it starts with the field
    // present.
    bare->SBtnShowMessageClick();
    EXPECT_EQ(bare->QueryValues, nullptr);
    bare.reset();
    direct(QStringLiteral("INSERT INTO TDH001 (MessageFieldNo, MessageFieldName, MessageFieldType, FieldType, ListNo) VALUES "
                          "('BANK', '开户行', 'C', '', 1)"));
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('3', 'BANK', '工商银行'), "
                          "('5', 'BANK', '农业银行')"));
    auto form = master();
    EXPECT_FALSE(form->SBtnShowMessage->isHidden());
    form->SBtnShowMessageClick();
    ASSERT_NE(form->QueryValues, nullptr);
    EXPECT_TRUE(form->SBtnShowMessage->isHidden());
    // The edit is found by a name made of aEdit_ and the field number. The part 工商 is enough to
    // match 工商银行 of customer 3 and does not occur in 农业银行 of customer 5.
    auto* bank = form->QueryValues->BasePanel()->findChild<QLineEdit*>(QStringLiteral("aEdit_BANK"));
    ASSERT_NE(bank, nullptr);
    bank->setText(QStringLiteral("工商"));
    form->Requery();
    EXPECT_EQ(listed(*form), QStringList({"3"}));
    // An empty box must add no term. If it did, customers 1 and 4, who have no value for the
    // field, would stay out of the list.
    bank->clear();
    form->Requery();
    EXPECT_EQ(listed(*form), QStringList({"1", "3", "4", "5"}));
    form->SBtnCloseMessageClick();
    EXPECT_TRUE(form->QueryValues->isHidden());
}

// In the condition dialog the information panel widens the dialog by its width and gives it back when closed; the
// hidden department and employee boxes follow the rights as the navigation's do and add nothing to the condition.
TEST_P(CustomerMasterTest, TheConditionDialogWidensForTheInformationPanelAndItsHiddenBoxesAddNothing)
{
    direct(QStringLiteral("INSERT INTO TDH001 (MessageFieldNo, MessageFieldName, MessageFieldType, FieldType, ListNo) VALUES "
                          "('BANK', '开户行', 'C', '', 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1), ('%1', 'D2', 1)").arg(Operator));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) SELECT 'D1', 'D1', '一部', 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM TAF066 WHERE DeptNo = 'D1')"));
    QWidget window;
    std::unique_ptr<TTAF071Form> form = master(&window);
    int asked = 0;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& d) {
        ++asked;
        const int narrow = d.width();
        // Two rounds of opening and closing show that the width returns to its start each time and
        // does not creep. Inside a round the handler is called a second time with the panel open,
        // and the panel's width may be added only once.
        for (int round = 0; round < 2; ++round) {
            form->SBtnShowMessage->click();
            EXPECT_EQ(form->QueryValues->width(), form->QueryValues->ContentWidth + 20);
            EXPECT_GT(form->QueryValues->ContentWidth, 200);
            EXPECT_EQ(d.width(), narrow + form->QueryValues->width());
            form->SBtnShowMessageClick();
            EXPECT_EQ(d.width(), narrow + form->QueryValues->width()) << "an open panel widens once";
            form->SBtnCloseMessage->click();
            EXPECT_EQ(d.width(), narrow);
        }
        EXPECT_TRUE(form->QDeptNo->isHidden() && form->QEmpNo->isHidden());
        // The filter of the navigation's own employee box is noted before the hidden boxes are
        // changed and compared afterwards, so the two pairs must be independent of each other.
        const QString navigation = form->EmployeeRightsFilter();
        form->QEmpNo->SetValue(Operator);
        form->QDeptNo->SetValue(QStringLiteral("D1"));
        EXPECT_EQ(form->QEmpNo->Filter(), QStringLiteral("ID='E91'"));
        EXPECT_EQ(form->QEmpNo->Value(), QString()) << "the operator is not in D1";
        EXPECT_EQ(form->EmployeeRightsFilter(), navigation);
        // E91 is left in the hidden box when the dialog is confirmed. If it counted, the list
        // would shrink to 1 and 4; all four customers have to be there.
        form->QEmpNo->SetValue(QStringLiteral("E91"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(listed(*form), QStringList({"1", "3", "4", "5"})) << "the hidden boxes narrowed nothing";
}

// "客户分配": the master hands the dialog its chosen employee; units moved across are written on OK in one
// transaction (a unit moved in and back writes nothing); a refused part leaves every link as it was.
TEST_P(CustomerMasterTest, TheAssignmentDialogWritesTheMovesOfOneEmployeeInOneTransaction)
{
    classes();
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, AutoMark) VALUES (2, 'E91', '4', 0)"));
    const auto keysOf = [](TDataSet& rows) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    // Puts the cursor on the unit, has the action work out its state for that row and then runs
    // it. OnUpdate is called by hand because no idle event comes between the steps here. The
    // assertions leave only this lambda, so a failed move does not stop the test at once.
    const auto moveRow = [](TTAD006_KForm& d, TADODataSet& from, const char* unit, TAction* action) {
        ASSERT_TRUE(from.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(unit))));
        if (action->OnUpdate) action->OnUpdate(action);
        ASSERT_TRUE(action->Execute()) << unit;
    };
    const QString linksOfE91 = QStringLiteral("SELECT CustNo FROM TAD006 WHERE EmpNo = 'E91' ORDER BY CustNo");
    auto form = master();
    form->EmpNo->SetValue(QStringLiteral("E91"));
    int shown = 0;
    form->RunAssignDialog = [&](TTAD006_KForm& d) {
        ++shown;
        d.show();
        EXPECT_EQ(d.FEmpNo->Value(), QStringLiteral("E91"));
        // E91 has the link to 4, so that unit stands on the chosen side and is missing from the
        // candidates. Managing customer 1 does not make it chosen, as only links count here.
        EXPECT_EQ(keysOf(d.SelDataSet), QStringList({"4"}));
        EXPECT_EQ(keysOf(d.AllDataSet), QStringList({"1", "3", "5", "6"})) << "units in use that are no suppliers";
        // The name filter, stacked; a quote is only a quote.
        d.FQNm->setText(QStringLiteral("'"));
        EXPECT_EQ(keysOf(d.AllDataSet), QStringList());
        d.FQNm->setText(QStringLiteral("公司"));
        // With the box ticked a new text narrows what the previous one left: 公司 first, then 丙
        // within it. It is unticked and the text cleared afterwards, so that the class tree starts
        // from the full list.
        d.IfCheck->setChecked(true);
        d.FQNm->setText(QStringLiteral("丙"));
        EXPECT_EQ(keysOf(d.AllDataSet), QStringList({"3"}));
        d.IfCheck->setChecked(false);
        d.FQNm->clear();
        // The class tree narrows the candidates.
        TMutilNaviTreeView* tree = d.CAUnitTrees1->CustAreaTree;
        EXPECT_EQ(d.CAUnitTrees1->ActiveTree, tree);
        tree->SetNodeChecked(nodeNamed(*tree, QStringLiteral("大型")), true);
        tree->OnClickBoxNode(0);
        EXPECT_EQ(keysOf(d.AllDataSet), QStringList({"3"}));
        tree->ClearChecks();
        tree->OnClickBoxNode(0);

        d.ActEdit->Execute();
        EXPECT_FALSE(d.FEmpNo->isEnabled());
        moveRow(d, d.AllDataSet, "3", d.ActAdd);
        // Unit 5 goes across and back, so it must not appear in what is written. The net result of
        // the four moves is one link added, to 3, and one removed, to 4. The employee box is
        // locked meanwhile, because the moves belong to the employee chosen.
        moveRow(d, d.AllDataSet, "5", d.ActAdd);
        moveRow(d, d.SelDataSet, "5", d.ActDel);
        moveRow(d, d.SelDataSet, "4", d.ActDel);
        boxes.requests.clear();
        d.ActOk->Execute();
        EXPECT_FALSE(boxes.requests.isEmpty() ? false : boxes.requests.last().text != QStringLiteral("设置成功!"));
        EXPECT_EQ(keysOf(d.SelDataSet), QStringList({"3"}));
        d.ActClose->Execute();
        return d.ModalResult();
    };
    form->ActionDistrExecute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text(linksOfE91), QStringLiteral("3"));
    // The new link takes its number from the counter, the department from TAF183 and the handler
    // from the login, as links set in the information window do.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo || '/' || AutoMark || '/' || COALESCE(HandleManNo, '') FROM TAD006 WHERE EmpNo = 'E91' AND BlNo > 1000")),
              QStringLiteral("D1/0/") + dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(listed(*form), QStringList({"1", "3", "4"})) << "the list read again: managed by E91 (1, 4) or related to him (3)";

    // A second dialog is opened without an employee. Its edit must ask for one first; the same
    // action is run again after E91 has been set.
    TTAD006_KForm d;
    d.setDataModule(dm.get());
    d.Initialize();
    d.show();
    boxes.requests.clear();
    d.ActEdit->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("请选择关联人。"));
    d.FEmpNo->SetValue(QStringLiteral("E91"));
    // In and back: nothing to write.
    d.ActEdit->Execute();
    moveRow(d, d.AllDataSet, "1", d.ActAdd);
    moveRow(d, d.SelDataSet, "1", d.ActDel);
    boxes.requests.clear();
    d.ActOk->Execute();
    // A save that writes something reports its success, so the absence of a message shows that the
    // move in and back was recognised as no change.
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(text(linksOfE91), QStringLiteral("3"));

    // Without the append right the removal is not kept either.
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAD006"));
    ASSERT_GT(object, 0);
    logInOperator();
    // The rights on the links are cut down to handle 204 and the login is repeated. The dialog was
    // made under the super user, so the refusal has to come from the check made when saving.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '204')").arg(object));
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    d.ActEdit->Execute();
    // The removal would be allowed alone, the addition is not. Both are written in one
    // transaction, so the link to 3 has to be there again after the refusal, and the dialog keeps
    // its edit open.
    moveRow(d, d.SelDataSet, "3", d.ActDel);
    moveRow(d, d.AllDataSet, "5", d.ActAdd);
    boxes.requests.clear();
    d.ActOk->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("设置失败!"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(d.Mode, 1) << "the dialog stays in its edit";
    EXPECT_EQ(text(linksOfE91), QStringLiteral("3"));
}

// "交易查询": deliveries and service income add, a return lowers amount and margin, the pool gives the balance;
// a unit without any of them shows 0; the same condition twice reads once; without the sales and pool tables
// every sum is 0.
TEST_P(CustomerMasterTest, TheTradeWindowSumsTheListedCustomersSalesMarginAndBalance)
{
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', 'X1', '2026-03-01 00:00:00.000', '3'), "
                          "('TBC003_2', 'R1', '2026-03-02 00:00:00.000', '3'), ('TBC003_4', 'S1', '2026-03-03 00:00:00.000', '3')"));
    // The amount of customer 3 is 117 - 11.7 + 53 = 158.3. The margin takes the sums without tax
    // less the cost: (100 - 60) - (10 - 6) + 50 = 86. The service line has no cost and counts as
    // if it were 0; treated as NULL it would spoil the sum.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, PrdWithinNo, TxSum, UnTxSum, SaleCost) VALUES "
                          "('TBC003', 'X1', 'P1', 117, 100, 60), ('TBC003_2', 'R1', 'P1', 11.7, 10, 6), ('TBC003_4', 'S1', NULL, 53, 50, NULL)"));
    // The balance of customer 4 is 200 - 50 = 150, each row counting by its Orientation. The row
    // of 999 has another GathPayTypeNo and stays out.
    direct(QStringLiteral("INSERT INTO TCC010 (SquareManNo, GathPayTypeNo, Orientation, Sum) VALUES ('4', '1', 1, 200), ('4', '1', -1, 50), "
                          "('4', '2', 1, 999)"));
    auto form = master();
    int shown = 0;
    form->RunTradeDialog = [&](TvqBaseCustDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("交易查询窗"));
        EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("JYGrid")), nullptr);
        return int(mrCancel);
    };
    // Writes one line per customer, as number:amount/margin/balance, each with one decimal, so
    // that small floating-point differences do not matter.
    const auto sums = [&] {
        QStringList out;
        TADODataSet& rows = form->TradeQuery()->JYDataSet;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(rows.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
                       .arg(rows.FieldByName(QStringLiteral("JYSum")).AsFloat(), 0, 'f', 1)
                       .arg(rows.FieldByName(QStringLiteral("MLSum")).AsFloat(), 0, 'f', 1)
                       .arg(rows.FieldByName(QStringLiteral("YSSum")).AsFloat(), 0, 'f', 1);
        out.sort();
        return out;
    };
    form->ActJYQueryExecute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sums(), QStringList({"1:0.0/0.0/0.0", "3:158.3/86.0/0.0", "4:0.0/0.0/150.0", "5:0.0/0.0/0.0"}));
    EXPECT_EQ(form->TradeQuery()->JYDataSet.FieldByName(QStringLiteral("JYSum")).DisplayLabel(), QStringLiteral("交易金额"));

    // The same condition: the rows are not read again; another one reads them.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, PrdWithinNo, TxSum, UnTxSum, SaleCost) VALUES ('TBC003', 'X1', 'P2', 10, 10, 0)"));
    form->ActJYQueryExecute();
    EXPECT_EQ(sums().at(1), QStringLiteral("3:158.3/86.0/0.0"));
    form->wwDBEdit11->setText(QStringLiteral("丙"));
    form->ActJYQueryExecute();
    EXPECT_EQ(sums(), QStringList({"3:168.3/96.0/0.0"})) << "the list's condition narrows the window, the new line counts";
    // The list's own filters hold in the window too.
    form->wwDBEdit11->clear();
    form->Requery();
    // This box filters the loaded list and is not part of the query's condition. The window has to
    // follow it as well and show customer 4 alone.
    form->CAUnitNm->setText(QStringLiteral("丁"));
    form->ActJYQueryExecute();
    EXPECT_EQ(sums(), QStringList({"4:0.0/0.0/150.0"}));
    form->CAUnitNm->clear();

    // The name filter has just been cleared, so the condition differs from the last one and the
    // window really reads again; otherwise it would still show the old sums. PostgreSQL refuses to
    // drop a table that a view depends on, hence CASCADE there.
    for (const char* table : {"TBC004", "TBC003", "TCC010"})
        direct(QStringLiteral("DROP TABLE %1%2").arg(QLatin1String(table), QLatin1String(isPg() ? " CASCADE" : "")));
    form->ActJYQueryExecute();
    EXPECT_EQ(sums(), QStringList({"1:0.0/0.0/0.0", "3:0.0/0.0/0.0", "4:0.0/0.0/0.0", "5:0.0/0.0/0.0"}));
}

// The kind picker offers an ordinary operator the kinds he or nobody manages; the customer picker offers the
// customers in use without a kind (adding) or of the kind (cancelling), narrowed by class and typed text.
TEST_P(CustomerMasterTest, TheTargetKindPickersOfferWhatTheSettingMayChange)
{
    classes();
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (4, '4', '0101')"));
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindCode, DCustKindName, ManageManList) VALUES ('K1', 'K1', '大客户', 'E91'), "
                          "('K2', 'K2', '重点', ''), ('K3', 'K3', '潜在', '%1')")
               .arg(Operator));
    direct(QStringLiteral("INSERT INTO TAF073 (DCustKindNo, CAUnitNo) VALUES ('K1', '3')"));
    direct(QStringLiteral("UPDATE TAF071 SET StopUseState = 0 WHERE CAUnitNo = '6'"));
    // The kinds were inserted straight into the table, past the program, so the code table is
    // refreshed before the pickers use it.
    dm->CodeTableDispatch.RefreshCodeDataSet(QStringLiteral("TAF072"));
    modules::customers::registerCustomersModule();

    TTAF071_CustKindForm kinds;
    kinds.setDataModule(dm.get());
    kinds.Initialize();
    // Leaves out the first item and cuts the others at the tab, which gives the bare kind numbers.
    const auto offered = [&] {
        QStringList out;
        const QStringList& items = kinds.CustKindNo->Items();
        for (int i = 1; i < items.size(); ++i) out << items[i].left(items[i].indexOf(u'\t'));
        out.sort();
        return out;
    };
    // The operator is offered K2, which has no manager, and K3, which is his own. K1 belongs to
    // E91 and appears only once Unrestricted is set. The filter is applied anew after each change.
    kinds.OperatorNo = Operator;
    kinds.ApplyKindFilter();
    EXPECT_EQ(offered(), QStringList({"K2", "K3"}));
    kinds.Unrestricted = true;
    kinds.ApplyKindFilter();
    EXPECT_EQ(offered(), QStringList({"K1", "K2", "K3"}));

    // Mode 1 is adding and mode 2 cancelling. 制造 holds 3 and 4, but 3 has a kind already, so only
    // 4 is offered. 大型 holds 3 alone and therefore offers nobody. KH matches the code of customer
    // 4.
    const struct {
        int mode;
        const char *kind, *cls, *typed;
        QStringList units;
    } cases[] = {
        {1, "", "", "", {"1", "2", "4", "5"}}, // 3 has a kind, 6 is out of use
        {2, "K1", "", "", {"3"}},
        {2, "K2", "", "", {}},
        {1, "", "制造", "", {"4"}},
        {1, "", "大型", "", {}},
        {1, "", "", "KH", {"4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.kind + " " + c.cls + " " + c.typed);
        std::unique_ptr<TPickDialog> picker = MakeSelCustPicker(nullptr, dm.get(), c.mode, QLatin1String(c.kind));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择客户"));
        if (*c.cls) {
            auto* trees = picker->findChild<TCAUnitTrees*>(QStringLiteral("CAUnitTrees1"));
            ASSERT_NE(trees, nullptr);
            const int node = nodeNamed(*trees->CustAreaTree, QString::fromUtf8(c.cls));
            ASSERT_GE(node, 0);
            trees->CustAreaTree->SetNodeChecked(node, true);
            trees->CustAreaTree->OnClickBoxNode(node);
        }
        if (*c.typed) picker->SetFilterText(QLatin1String(c.typed));
        QStringList ids = picker->CandidateIds();
        ids.sort();
        EXPECT_EQ(ids, c.units);
    }
}

// The target-kind setting: a kind picked first goes to the picked customers and becomes the list's filter;
// with a kind in the filter the cancel asks no kind and takes it off the picked ones only; a kind the operator
// does not manage is refused and nothing changes.
TEST_P(CustomerMasterTest, TheTargetKindSettingGivesAndTakesTheKindOfThePickedCustomers)
{
    direct(QStringLiteral("INSERT INTO TAF072 (DCustKindNo, DCustKindCode, DCustKindName, ManageManList) VALUES ('K1', 'K1', '大客户', 'E91'), "
                          "('K2', 'K2', '重点', '')"));
    dm->CodeTableDispatch.RefreshCodeDataSet(QStringLiteral("TAF072"));
    modules::customers::registerCustomersModule();
    const QString kinds = QStringLiteral("SELECT CAUnitNo || ':' || DCustKindNo FROM TAF073 ORDER BY CAUnitNo");
    auto form = master();
    int kindAsked = 0;
    QStringList offered;
    form->RunKindDialog = [&](TTAF071_CustKindForm& d) {
        ++kindAsked;
        EXPECT_TRUE(d.Unrestricted) << "the super user";
        d.ChosenKind = QStringLiteral("K2");
        return int(mrOk);
    };
    // Both dialogs are replaced: one chooses K2, the other notes what it was offered and returns
    // the units in this list. It is captured by reference, so changing it between the steps
    // changes what the next picker returns.
    QStringList pick;
    form->RunCustPicker = [&](TPickDialog& d) {
        offered = d.CandidateIds();
        offered.sort();
        d.SelectedIds = pick;
        return int(QDialog::Accepted);
    };
    pick = {QStringLiteral("4"), QStringLiteral("5")};
    ASSERT_TRUE(form->Action(QStringLiteral("actAddModifyOperant"))->Execute());
    EXPECT_EQ(kindAsked, 1);
    EXPECT_EQ(form->TargetKindMode(), 1);
    // No customer has a kind yet, so all six are offered. After the setting the filter box holds
    // K2, and the list shows only the two customers that were given it.
    EXPECT_EQ(offered, QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(text(kinds), QStringLiteral("4:K2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073 WHERE DCustKindNo = 'K2'")), 2);
    EXPECT_EQ(form->QCustKindNo->Value(), QStringLiteral("K2"));
    EXPECT_EQ(listed(*form), QStringList({"4", "5"}));

    // The filter still holds K2, so the count of questions stays at 1 and the picker offers the
    // two customers of that kind. Only 4 is picked, and 5 keeps its kind.
    pick = {QStringLiteral("4")};
    ASSERT_TRUE(form->Action(QStringLiteral("actCancelModifyOperant"))->Execute());
    EXPECT_EQ(kindAsked, 1) << "the filter's kind is taken";
    EXPECT_EQ(offered, QStringList({"4", "5"}));
    EXPECT_EQ(text(kinds), QStringLiteral("5:K2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073")), 1);

    // K1 is E91's: the ordinary operator is refused before anything is written.
    logInOperator();
    auto limited = master();
    limited->RunKindDialog = [&](TTAF071_CustKindForm& d) {
        EXPECT_FALSE(d.Unrestricted);
        d.ChosenKind = QStringLiteral("K1");
        return int(mrOk);
    };
    limited->RunCustPicker = form->RunCustPicker;
    // Customer 3 is managed by the operator, so the kind K1 is the only reason to refuse. The
    // single row left from before must be the only one afterwards.
    pick = {QStringLiteral("3")};
    boxes.requests.clear();
    limited->Action(QStringLiteral("actAddModifyOperant"))->Execute();
    EXPECT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF073")), 1);
}

// Classes and area of the checked customers: at most one class under a top-level class, a single customer's
// own classes shown checked; the area one or none (none clears it); nothing checked is refused.
TEST_P(CustomerMasterTest, TheCheckedCustomersTakeTheClassesAndAreaChosenInTheirTrees)
{
    classes();
    // A second class under 01 is needed to see one choice replace another within the same
    // dimension.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('0102', '商贸', '01', '/01/0102/', 2, 1)"));
    auto form = master();
    // Finds an item by the key kept in its user data, whatever its depth in the tree, and returns
    // null if there is none. Texts are not used, since keys are what gets saved.
    const auto item = [](QTreeWidget& tree, const QString& key) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    };
    const auto checkedOf = [](QTreeWidget& tree) {
        QStringList out;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) out << (*it)->data(0, Qt::UserRole).toString();
        out.sort();
        return out;
    };
    // With no row ticked both actions must answer with a message and open no dialog. The messages
    // are counted across the two calls, which gives 1 and then 2.
    boxes.requests.clear();
    form->actTypeManageExecute();
    ASSERT_EQ(boxes.requests.size(), 1) << "nothing checked";
    form->ActSetClimeExecute();
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选记录，再设置地域。"));

    QStringList shownChecked;
    form->RowSelect()->SelectKeys({QStringLiteral("3")});
    // With a single customer ticked the tree starts from its present classes. The dialog is
    // cancelled here, so this step only looks and saves nothing.
    form->RunSettingDialog = [&](TvqBaseCustDialog&, QTreeWidget& tree) {
        shownChecked = checkedOf(tree);
        EXPECT_EQ(item(tree, QStringLiteral("01"))->data(0, Qt::CheckStateRole), QVariant()) << "a top-level class has no box";
        return int(mrCancel);
    };
    form->actTypeManageExecute();
    EXPECT_EQ(shownChecked, QStringList({"0101", "0201"})) << "the customer's own classes";

    form->RowSelect()->SelectKeys({QStringLiteral("3"), QStringLiteral("5")});
    form->RunSettingDialog = [&](TvqBaseCustDialog& d, QTreeWidget& tree) {
        // The boxes are ticked in this order on purpose: 0102 has to untick 0101, as both lie
        // under 01, while 0201 in the other dimension is left alone.
        for (const char* key : {"0101", "0102", "0201"}) item(tree, QLatin1String(key))->setCheckState(0, Qt::Checked);
        EXPECT_EQ(checkedOf(tree), QStringList({"0102", "0201"})) << "one class under 行业";
        d.btnYes->click();
        return d.ModalResult();
    };
    form->actTypeManageExecute();
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || ':' || CustClsNo FROM TAD010 WHERE CustNo IN ('3', '5') ORDER BY CustNo, CustClsNo")),
              QStringLiteral("3:0102"));
    // Two customers with two classes each make four rows. The old classes, 0101 of customer 3 and
    // 9901 of customer 5, are replaced and not kept beside the new ones.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE CustNo IN ('3', '5')")), 4);
    EXPECT_EQ(form->RowSelect()->SelectedCount(), 0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("5"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).AsString(), QStringLiteral("商贸"));

    const struct {
        const char* area; // checked in the tree; empty: none
        const char* stored;
    } areas[] = {{"72", "72/72"}, {"", "-/-"}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area);
        form->RowSelect()->SelectKeys({QStringLiteral("3"), QStringLiteral("4")});
        form->RunSettingDialog = [&](TvqBaseCustDialog& d, QTreeWidget& tree) {
            // Both areas are unticked first, since the tree may start with the customers' present
            // area ticked. Then 71 and the wanted area are ticked in turn, and only the later one
            // may stay: 72.
            for (const char* key : {"71", "72"})
                if (QTreeWidgetItem* i = item(tree, QLatin1String(key))) i->setCheckState(0, Qt::Unchecked);
            if (*a.area) {
                item(tree, QStringLiteral("71"))->setCheckState(0, Qt::Checked);
                item(tree, QLatin1String(a.area))->setCheckState(0, Qt::Checked);
                EXPECT_EQ(checkedOf(tree), QStringList({QLatin1String(a.area)}));
            }
            d.btnYes->click();
            return d.ModalResult();
        };
        form->ActSetClimeExecute();
        // The smallest and the largest area are both read: 72/72 means the two customers agree,
        // and a dash marks an area that was cleared.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(MIN(ExteriorUnitAreaNo), '-') || '/' || COALESCE(MAX(ExteriorUnitAreaNo), '-') FROM TAF071 "
                                      "WHERE CAUnitNo IN ('3', '4')")),
                  QLatin1String(a.stored));
    }

    // The change log of the current customer.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    QString logged;
    // The log dialog arrives as a plain QDialog, so it is cast to its own type to read the unit.
    // It must be 4, the current row, as no row is ticked for this.
    form->RunLogDialog = [&](QDialog& d) { logged = static_cast<TTAS061Dlg&>(d).UnitNo; };
    form->BitBtn6Click();
    EXPECT_EQ(logged, QStringLiteral("4"));
}

// With the employees' form registered for "TAF074" (the organisation module's), the page shows the unit's
// related employees in it and relates them through the links as before.
TEST_P(CustomerMasterTest, TheRelatedPageListsTheUnitsEmployeesInTheFormRegisteredForThem)
{
    // The page takes the form registered under this code, so the registration is made before the
    // master is opened. The cast further down checks that it is really this form and not the one
    // used without a registration.
    RegisterBillClass(QStringLiteral("TAF074"), &modules::organisation::TTAF074_ERPForm::staticMetaObject);
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D1', 1)"));
    auto form = master();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("4"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActionManager"))->Execute());
    TCustomerInfoWindow* info = form->InfoWindow();
    info->PageControl1->setCurrentIndex(TCustomerInfoWindow::Related);
    TvqBaseCustomizeTableForm* related = info->PageForm(TCustomerInfoWindow::Related);
    ASSERT_NE(related, nullptr);
    EXPECT_NE(qobject_cast<modules::organisation::TTAF074_ERPForm*>(related), nullptr);
    const auto employees = [&] {
        QStringList out;
        for (related->datasetResult.First(); !related->datasetResult.Eof(); related->datasetResult.Next())
            out << related->datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    EXPECT_EQ(employees(), QStringList{Operator}) << "unit 4 is related to the operator";
    EXPECT_FALSE(related->datasetResult.FieldByName(QStringLiteral("EmpNo")).Visible());
    info->ChooseEmployee = [] { return QStringLiteral("E91"); };
    info->ActSetEmpExecute();
    // Sorted like the list it is compared with, so the comparison does not depend on how the
    // operator's number sorts against E91.
    QStringList both{QStringLiteral("E91"), Operator};
    both.sort();
    EXPECT_EQ(employees(), both);
    ASSERT_TRUE(related->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E91"))));
    // Two confirmations are laid ready for the removal. It acts on the current row, which is why
    // E91 is located just before; the operator's own link to customer 4 must remain.
    boxes.answers = {IDOK, IDOK};
    info->ActDelEmpExecute();
    EXPECT_EQ(employees(), QStringList{Operator});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD006 WHERE EmpNo = 'E91' AND CustNo = '4'")), 0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("5"))));
    EXPECT_EQ(employees(), QStringList()) << "the page follows the list";
}

} // namespace

ORVIA_BOTH_BACKENDS(CustomerMasterTest);

