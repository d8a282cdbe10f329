// The demo's facility keeper at work, logged in with his own rights on the
// data server's path over the demo rows: on the facility desk he lends a free
// laptop to an employee and takes it back, and from the meters' readings he
// bills a customer's consumption into a service income bill.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/rules/RuleFixture.h"

#include "database/schema/declarations/FacilitiesDeclaration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/facilities/FacilitiesModule.h"
#include "modules/facilities/desk/TTDG003Form.h"
#include "modules/facilities/metering/TTCG005ToTBC027Form.h"
#include "modules/facilities/registration/TTDG008Form.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/facilities/uses/TTDG003_10Form.h"
#include "modules/sales-returns/SalesReturnsModule.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::facilities;
using namespace orvia::testing;

namespace {

// Drives the facility desk, its dialogs and the meter billing form as one logged-in operator, and
// checks each step against the rows it leaves in the tables. SetUp seeds the demo rows, registers
// the two modules and then logs in. The steps of the long case build on each other: the desk's
// selection decides what a dialog opens on, and a bill made by lending is the one the return
// closes. Forms and dialogs that the desk opens are handled by the runForm and runDialog
// callbacks, so each must be replaced before the step that opens the next one.
class FacilityKeeperFlowTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is asked for
        // here, before the seeding dereferences db.
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        registerFacilitiesModule();
        modules::sales_returns::registerSalesReturnsModule();
        logInAs(seed::seeded::FacilitiesOperatorLoginId);
    }
    static void chooseTab(TTDG003Form& desk, const char* caption)
    {
        // A caption that matches no tab leaves the current tab as it was and reports nothing; the
        // expectations after the call are what would notice it.
        for (int i = 0; i < desk.KindTabs()->count(); ++i)
            if (desk.KindTabs()->tabText(i) == QString::fromUtf8(caption)) desk.KindTabs()->setCurrentIndex(i);
    }
    // The laptop's use: "state | user" of its single number.
    QString laptop() { return text(QStringLiteral("SELECT U.UsedStateNo || ' | ' || COALESCE(R.UsedManNo, '-') FROM TDG005 U LEFT OUTER JOIN TDG006 R "
                                                  "ON R.UsedNoNo = U.UsedNoNo AND R.UsedState = 1 WHERE U.UsedNoNo = '5-1'")); }
};

TEST_P(FacilityKeeperFlowTest, HeLendsALaptopTakesItBackAndBillsAMeterReading)
{
    auto desk = opened<TTDG003Form>("TDG003");
    ASSERT_TRUE(desk);
    EXPECT_TRUE(desk->EmployeeView()) << "the desk opens on the staff's uses";
    EXPECT_EQ(desk->DataSetResult.RecordCount(), 5) << "the demo's numbers in use";
    // He keeps kinds and classes but deletes none; he registers, lends, imports.
    for (const char* his : {"actAppendKind", "actEditKind", "actAppendCls", "actEditCls", "actRegister", "actReturn", "actRegisterFacility", "actImport"})
        EXPECT_TRUE(desk->DeskAction(his)->isVisible()) << his;
    for (const char* not_his : {"actDeleteKind", "actDeleteCls"}) EXPECT_FALSE(desk->DeskAction(not_his)->isVisible()) << not_his;
    const int kinds = count(QStringLiteral("SELECT COUNT(*) FROM TDG001"));
    // Sent over the operator's own connection and not through a button, so this shows that the
    // right is enforced below the form as well as in its hidden actions. The row count taken
    // before must still hold after the exception.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TDG001 WHERE EstablishmentKindNo = '3'")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG001")), kinds);
    // The desk only shows facilities: under it nothing rewrites them, that is the registration bill's.
    const auto rewriteUnderDesk = [&] {
        // The scope declares the update as work of the desk object. The exception may come from
        // the statement or from the commit, and either way the scope ends uncommitted, so facility
        // 1 keeps its total of 3 and not the 9 written here.
        TOperationScope scope(dm->DBConn, TOperation::OfObject(schema::declarations::FacilityDeskObject, 104));
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TDG003 SET TotalNum = 9 WHERE EstablishmentNo = '1'"));
        scope.commit();
    };
    EXPECT_ANY_THROW(rewriteUnderDesk());
    EXPECT_EQ(count(QStringLiteral("SELECT TotalNum FROM TDG003 WHERE EstablishmentNo = '1'")), 3);

    // 办公设备 has no use numbers: the facilities with their single use; the free ones.
    chooseTab(*desk, "办公设备");
    // A shredder registered at its kind's node, which has no class of its own there.
    desk->SelectTreeNode(1, QStringLiteral("Kind2"));
    desk->runForm = [&](TvqRootForm& f) {
        auto& bill = dynamic_cast<TTDG008Form&>(f);
        // A fatal assertion inside this callback leaves only the callback, not the test. The query
        // on the new shredder further down is what catches a form that stopped halfway.
        ASSERT_EQ(bill.GetFormState(), FormStates::Append);
        ASSERT_TRUE(bill.DeskNodeCaption());
        EXPECT_EQ(bill.DeskNodeCaption()->text(), QStringLiteral("/办公设备/投影仪/")) << "the head names the node";
        EXPECT_FALSE(bill.DetailGrid()->Columns().FindColumnByField(QStringLiteral("ClsNo"))->Visible());
        EXPECT_FALSE(bill.DetailGrid()->Columns().FindColumnByField(QStringLiteral("TotalNum"))->Visible()) << "one use number each";
        bill.datasetDetail.Append();
        type(bill.datasetDetail, "EstablishmentName", QStringLiteral("碎纸机2号"));
        bill.datasetDetail.Post();
        EXPECT_EQ(post(bill), QString());
    };
    EXPECT_EQ(desk->RegisterFacilities(), QStringLiteral("只能在末级节点新增设施！")) << "the kind has classes below it";
    desk->SelectTreeNode(1, QStringLiteral("5"));
    EXPECT_EQ(desk->RegisterFacilities(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG003 F INNER JOIN TDG005 U ON U.EstablishmentNo = F.EstablishmentNo "
                                   "WHERE F.EstablishmentName = '碎纸机2号' AND F.TotalNum = 1")),
              1)
        << lastBox().toStdString();
    // "设施查看": the bills of the branch, to view only.
    bool viewed = false;
    // The checks on the viewing form sit in the callback and would pass unnoticed if no form
    // opened, hence the flag tested after ViewFacilities.
    desk->runForm = [&](TvqRootForm& f) {
        viewed = true;
        auto& bills = dynamic_cast<TTDG008Form&>(f);
        QStringList listed;
        for (bills.datasetResult.First(); !bills.datasetResult.Eof(); bills.datasetResult.Next())
            listed << bills.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        EXPECT_EQ(listed.size(), 2) << "the demo's bill of the projectors and his";
        for (const char* name : {"actAppend", "actEdit", "actDelete", "actAddFacility"}) EXPECT_FALSE(bills.Action(QString::fromLatin1(name))->isVisible()) << name;
        EXPECT_TRUE(bills.Action(QStringLiteral("actQuery"))->isVisible());
        // Its bar holds only the viewing work, in place of the form's bars.
        ASSERT_NE(bills.ViewBar(), nullptr);
        EXPECT_TRUE(bills.ViewBar()->isVisibleTo(&bills));
        EXPECT_FALSE(bills.CoolBar()->isVisibleTo(&bills));
        EXPECT_FALSE(bills.OperateBar()->isVisibleTo(&bills));
        QStringList offered;
        // A toolbar can also hold widgets that are not tool buttons, for which the cast gives
        // null. Only visible buttons are collected, in bar order, so the comparison fixes both
        // which entries are offered and their sequence.
        for (QAction* a : bills.ViewBar()->actions())
            if (auto* button = qobject_cast<QToolButton*>(bills.ViewBar()->widgetForAction(a)); button && button->isVisibleTo(&bills))
                offered << button->text();
        EXPECT_EQ(offered, (QStringList{"查询", "打印", "导出", "退出"}));
    };
    desk->ViewFacilities();
    EXPECT_TRUE(viewed);
    desk->SelectTreeNode(0);
    ASSERT_FALSE(desk->EmployeeView());
    desk->UsedGroup(TTDG003Form::Free)->click();
    EXPECT_FALSE(desk->PairShown());
    EXPECT_TRUE(desk->DeskAction("actRegister")->isEnabled());
    EXPECT_FALSE(desk->DeskAction("actReturn")->isEnabled());
    // Locate also makes 5-1 the current row of the free list, and the lending dialog opens on that
    // row. Without it the dialog's first expectation would depend on the sort order.
    ASSERT_TRUE(desk->UnUsedNoDataSet.Locate(QStringLiteral("UsedNoNo"), Variant(QStringLiteral("5-1"))));
    EXPECT_EQ(laptop(), QStringLiteral("0 | -"));

    // 一人一设施: the current laptop lent to the office clerk.
    QString refused = QStringLiteral("(not shown)");
    // Posts twice in one dialog: first without a user, which must be refused, then with employee
    // 0017. The last result lands in refused, which started as "(not shown)", so the check after
    // the trigger also fails if the dialog did not open at all.
    desk->runDialog = [&](TvqDialog& d) {
        auto& lend = dynamic_cast<TTDG003_10Form&>(d);
        EXPECT_EQ(lend.UsedNoNo()->Value(), QStringLiteral("5-1"));
        EXPECT_EQ(lend.EMentName()->Value(), QStringLiteral("5")) << "a kind without use numbers lends its facility";
        EXPECT_TRUE(lend.EMentName()->isVisibleTo(&lend));
        EXPECT_FALSE(lend.UsedNoNo()->isVisibleTo(&lend));
        EXPECT_FALSE(lend.BlNo()->text().isEmpty()) << "the bill is numbered";
        lend.show();
        EXPECT_FALSE(saveScreenshot(&lend, QStringLiteral("facility-use-registration")).isEmpty());
        refused = lend.Post();
        EXPECT_EQ(refused, QStringLiteral("请填选使用人！"));
        lend.UsedManNo()->SetValue(QStringLiteral("0017"));
        refused = lend.Post();
        return refused.isEmpty() ? mrOk : mrCancel;
    };
    desk->DeskAction("ActOneToOne")->trigger();
    EXPECT_EQ(refused, QString()) << lastBox().toStdString();
    EXPECT_EQ(laptop(), QStringLiteral("1 | 0017"));
    // Lending touches three places that must agree: the number's state and its running use, both
    // read by laptop(), and the facility's own count, which goes from 0 to 1 here and back to 0
    // after the return.
    EXPECT_EQ(text(QStringLiteral("SELECT UsedNum FROM TDG003 WHERE EstablishmentNo = '5'")), QStringLiteral("1"));
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TDG006 WHERE UsedNoNo = '5-1' AND UsedState = 1"));
    EXPECT_EQ(text(QStringLiteral("SELECT RegManNo FROM TDG007 WHERE BlNo = '%1'").arg(bill)), QStringLiteral("0027"));

    // 还入登记: ticked under "在 用", returned on the server's day.
    desk->UsedGroup(TTDG003Form::InUse)->click();
    EXPECT_TRUE(desk->DeskAction("actReturn")->isEnabled());
    EXPECT_EQ(desk->ReturnUses(), QStringLiteral("请选择要还入的设施！"));
    // The tick is by facility, 5, and not by use number, 5-1. The dialog still has to find the one
    // running use behind it, which its single line confirms.
    desk->SingleChoice()->Select(Variant(QStringLiteral("5")));
    desk->runDialog = [&](TvqDialog& d) {
        auto& back = dynamic_cast<TTDG003_10Form&>(d);
        EXPECT_EQ(back.RegAction(), QStringLiteral("stop"));
        EXPECT_EQ(back.BlNo()->text(), bill);
        EXPECT_EQ(back.RegManNo()->Value(), QStringLiteral("0027")) << "the bill's registrar";
        EXPECT_EQ(back.Lines().size(), 1u);
        refused = back.Post();
        return refused.isEmpty() ? mrOk : mrCancel;
    };
    EXPECT_EQ(desk->ReturnUses(), QString());
    EXPECT_EQ(refused, QString()) << lastBox().toStdString();
    EXPECT_EQ(laptop(), QStringLiteral("0 | -"));
    EXPECT_EQ(text(QStringLiteral("SELECT UsedNum FROM TDG003 WHERE EstablishmentNo = '5'")), QStringLiteral("0"));
    // A return keeps the use row and closes it: the state becomes 0 and the end time is filled,
    // while laptop() stops showing the user because it joins only uses in state 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG006 WHERE BlNo = '%1' AND UsedState = 0 AND EndDtTime IS NOT NULL").arg(bill)), 1);

    // A customer's readings not yet billed, made into a service income bill that marks them in its save.
    const QStringList lines = rows(QStringLiteral("SELECT ID FROM TCG005 WHERE CustNo = '0002' AND COALESCE(ShiftOutBlNo, '') = '' AND ConsumeNum > 0 "
                                                  "ORDER BY ID"));
    // With no open readings the final count would compare zero with zero and prove nothing, so an
    // empty list stops the test here.
    ASSERT_FALSE(lines.isEmpty());
    TTCG005ToTBC027Form billing(*dm, TTCG005ToTBC027Form::Uninvoiced);
    billing.show();
    for (const QString& id : lines) billing.Choice()->Select(Variant(id.toLongLong()));
    // Creating the bill only fills the income form. Department and employee are still typed into
    // it, and the readings are marked when that form is posted.
    ASSERT_TRUE(billing.CreateIncomeBill()) << lastBox().toStdString();
    modules::sales_returns::TTBC003_ChargeForm& income = *billing.IncomeForm();
    type(income, "DeptNo", QStringLiteral("01"));
    type(income, "EmpNo", QStringLiteral("0027"));
    EXPECT_EQ(post(income), QString());
    // Takes the highest number of this bill kind as the bill just saved, which relies on bill
    // numbers sorting upwards. The readings are then counted by that number: as many must carry it
    // as were ticked.
    const QString made = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_4'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCG005 WHERE CustNo = '0002' AND ShiftOutBlNo = '%1'").arg(made)), lines.size());
}

TEST_P(FacilityKeeperFlowTest, AnOperatorOutsideTheAreaSeesNoneOfItsWorkOnTheDesk)
{
    logInAs(seed::seeded::SalesOperatorLoginId);
    // Built by hand in a fixed order: the data module and the new operator's permission go in
    // before Initialize, and show comes last because isVisible is false for any child of a window
    // not yet shown. Otherwise the loop below would pass for the wrong reason.
    TTDG003Form desk;
    desk.setDataModule(dm.get());
    desk.Permission = dm->Permission;
    desk.Initialize();
    desk.show();
    for (const char* name : {"actAppendKind", "actEditKind", "actDeleteKind", "actAppendCls", "actEditCls", "actDeleteCls", "actRegister", "actReturn",
                             "actRegisterFacility", "actImport"})
        EXPECT_FALSE(desk.DeskAction(name)->isVisible()) << name;
    // One entry stays visible, which proves that the hidden ones are missing for lack of rights
    // and not because the whole bar is hidden.
    EXPECT_TRUE(desk.DeskAction("actExport")->isVisible());
}

} // namespace

// TEST_P only defines the cases. They run once the suite is instantiated with parameters, which is
// done here.
ORVIA_BOTH_BACKENDS(FacilityKeeperFlowTest);
