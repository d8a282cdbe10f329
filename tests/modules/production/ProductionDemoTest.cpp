// The demo's production planner takes an order through production with his
// own rights, over the data server: an order of the serial-numbered product
// 12 explodes its bill of materials, he keeps its material list by hand,
// schedules it (its serial numbers drawn), makes it effective and issues its
// job ticket; the materials are issued, the goods received, and the ticket
// confirmed complete.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/production/ImportSteps.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/production/ProductionModule.h"
#include "modules/production/materials/TTEC001Form.h"
#include "modules/production/materials/TTEC001ImportDlg.h"
#include "modules/production/orders/TTEB001Form.h"
#include "modules/production/orders/TTEB001_KForm.h"
#include "modules/production/receipts/TTEC005Form.h"
#include "modules/production/receipts/TTEC005ImportDialog.h"
#include "modules/production/scheduling/TTEB003Form.h"
#include "modules/production/scheduling/TTEB003ImportForm.h"
#include "modules/production/tickets/TTEB004SetForm.h"
#include "platform/ui/Edits.h"
#include "modules/production/tickets/TTEB004Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::production;
using namespace orvia::testing;

namespace {

// Drives the production windows through their own actions and reads the outcome back with SQL, so
// a check rests on the stored rows as well as on what a window shows. The helpers split that work:
// approve() moves a listed bill forward, stateOf() tells how far it has come, and materials() and
// column() flatten ordered rows into one string that a single comparison can cover.
class ProductionDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be tested here before db is used for seeding.
        if (IsSkipped() || HasFatalFailure()) return;
        registerProductionModule();
        seed::seedDemo(*db);
    }
    QString stateOf(const char* table, const QString& no)
    {
        // The two-argument arg() fills both places in one pass, so a percent sign inside the table
        // name or number is not substituted again.
        return text(QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE BlNo = '%2'").arg(QString::fromLatin1(table), no));
    }
    // The operator's approval steps on the listed bill until it is in force.
    void approve(TvqBaseInputForm& form, const char* table, const QString& no)
    {
        // Takes at most two steps and stops as soon as the bill reads REA, so bills that need one
        // approval and bills that need two share this helper. A step that is hidden or disabled
        // for the operator is passed over rather than failed.
        for (const char* step : {"actDyCheck", "actDyAudit"}) {
            if (stateOf(table, no) == QStringLiteral("REA")) break;
            form.Query(QStringLiteral("1=1"));
            // The query is repeated on each round because the previous step changed the bill, and
            // the action works on the row located here. A failed ASSERT leaves only this helper,
            // which is why callers that depend on the state compare stateOf() with REA afterwards.
            ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
            TAction* a = form.Action(QString::fromLatin1(step));
            if (!a || !a->isVisible() || !a->isEnabled()) continue;
            // Requests are emptied and answers queued before Execute(), since boxes come up while
            // it runs; lastBox() then speaks of this step alone.
            boxes.requests.clear();
            boxes.answers = {IDOK, IDYES, IDOK};
            a->Execute();
            EXPECT_EQ(lastBox(), QString()) << step;
        }
    }
    // "material=quantity" of the order's material list in its order.
    QString materials(const QString& order)
    {
        // Without ORDER BY the joined string would depend on the order in which a backend returns
        // rows.
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, Num FROM TEB007 WHERE BlNo = '%1' ORDER BY RowNo").arg(order));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1=%2").arg(c->getString(0).trimmed(), c->getCurrency(1).toString());
        return out.join(u' ');
    }
    // Joins the first column of each row with spaces. The caller's SQL has to fix the order, and
    // no rows give an empty string.
    QString column(const QString& sqlText)
    {
        auto c = db->query(sqlText);
        QStringList out;
        while (c->next()) out << c->getString(0).trimmed();
        return out.join(u' ');
    }
};

TEST_P(ProductionDemoTest, ThePlannerTakesAnOrderThroughItsMaterialsSchedulingAndJobTicketToItsReceipt)
{
    logInAs(seed::seeded::ProductionOperatorLoginId);
    const QString planner = dm->LoginInfo.HandlerNo.trimmed();
    // The number is pinned because later steps rely on it: it finds the new order, is typed as the
    // handler of the issue and the receipt, and is compared with the ticket's recorder.
    ASSERT_EQ(planner, QStringLiteral("0024"));
    // Read once, so the order date, the import range and the completion time agree throughout the
    // run.
    const QDate today = BusinessClock::today().date();

    // 生产订单: three of product 12 for the demo's production department.
    auto orders = opened<TTEB001Form>("TEB001");
    ASSERT_TRUE(orders);
    ASSERT_TRUE(his(*orders, "actAppend"));
    ASSERT_TRUE(orders->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    type(*orders, "ComNo", QStringLiteral("01"));
    type(*orders, "DeptNo", QStringLiteral("030101"));
    type(*orders, "OrderDt", Variant(DateTime::fromQDate(today)));
    type(*orders, "CompleteTime", Variant(DateTime::fromQDate(today.addDays(10))));
    orders->datasetDetail.Append();
    orders->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("12"));
    orders->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(3));
    orders->datasetDetail.Post();
    ASSERT_EQ(post(*orders), QString());
    // The number is read back after posting as the highest one recorded by this planner, which
    // holds as long as new orders get higher numbers than his earlier ones.
    const QString order = text(QStringLiteral("SELECT MAX(BlNo) FROM TEB001 WHERE RecManNo = '%1'").arg(planner));
    ASSERT_FALSE(order.isEmpty());
    // For three pieces, material 2 at two a piece gives 6 and material 6 at one a piece gives 3.
    EXPECT_EQ(materials(order), QStringLiteral("2=6 6=3")) << "exploded from the bill of materials";

    // 维护: products 2 and 6 at 1.5 a piece, product 21 added at the assembly; a material twice is refused.
    orders->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(orders->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    QString refusedTwice;
    // Set before ActMaintainExecute(), which calls it with the maintenance dialog. The lambda
    // returns an int, so it can use EXPECT but not ASSERT, whose bare return would not compile
    // here; the refusal text is carried out in refusedTwice.
    orders->runMaintenance = [&](TTEB001_KForm& k) {
        EXPECT_EQ(k.EditNum->text(), QStringLiteral("3"));
        EXPECT_EQ(k.EditRecord->text(), QStringLiteral("2"));
        k.Action("ActEdit")->Execute();
        EXPECT_TRUE(k.Editing());
        for (const char* material : {"2", "6"}) {
            EXPECT_TRUE(k.DataSetMaterial.Locate(QStringLiteral("PrdWithinNo"), Variant(QString::fromLatin1(material))));
            type(k.DataSetMaterial, "SingleRationNum", Variant(1.5));
            k.DataSetMaterial.Post();
            // Num follows from the ration: 1.5 a piece times 3 pieces is 4.5. Material 2 falls
            // from 6 and material 6 rises from 3, so the check covers a change in both directions.
            EXPECT_EQ(k.DataSetMaterial.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString(), QStringLiteral("4.5"));
        }
        k.Action("ActDetailAdd")->Execute();
        // Repeats material 2 on purpose. The row itself posts, and the refusal comes when ActOK
        // checks the whole list.
        type(k.DataSetMaterial, "PrdWithinNo", QStringLiteral("2"));
        type(k.DataSetMaterial, "DrawWorkingProNo", QStringLiteral("05"));
        k.DataSetMaterial.Post();
        boxes.requests.clear();
        k.Action("ActOK")->Execute();
        refusedTwice = lastBox();
        // After the refusal the added row is still current, so it is corrected in place to product
        // 21 instead of being added again.
        type(k.DataSetMaterial, "PrdWithinNo", QStringLiteral("21"));
        k.DataSetMaterial.Post();
        // Nobody typed a ration for the new row, so this is its default. One a piece times 3
        // pieces gives the 21=3 expected in the stored list.
        EXPECT_EQ(k.DataSetMaterial.FieldByName(QStringLiteral("SingleRationNum")).Value().toCurrency().toString(), QStringLiteral("1"));
        boxes.requests.clear();
        k.Action("ActOK")->Execute();
        EXPECT_EQ(lastBox(), QString());
        EXPECT_FALSE(k.Editing());
        k.resize(900, 500);
        k.show();
        EXPECT_FALSE(saveScreenshot(&k, QStringLiteral("production-order-material-maintenance")).isEmpty());
        return int(mrOk);
    };
    orders->ActMaintainExecute();
    EXPECT_EQ(refusedTwice, QStringLiteral("材料清单中不能存在重复的商品！"));
    EXPECT_EQ(materials(order), QStringLiteral("2=4.5 6=4.5 21=3"));

    // The order in force, 排产单 of its line from "从订单导入": its three serial numbers drawn; 复核 puts it in force.
    approve(*orders, "TEB001", order);
    ASSERT_EQ(stateOf("TEB001", order), QStringLiteral("REA"));
    auto scheduling = opened<TTEB003Form>("TEB003");
    ASSERT_TRUE(scheduling);
    // The range runs from yesterday to today and so takes in the order dated today. The asUser
    // script is a void lambda, which allows ASSERT inside it.
    scheduling->runImportDialog = [&](TTEB003ImportForm& dlg) {
        dlg.OrderDtFrom->setDate(today.addDays(-1));
        dlg.OrderDtTo->setDate(today);
        return asUser<TTEB003ImportForm>([&](TTEB003ImportForm& shown) {
            shown.Number->setText(order);
            query(shown);
            ASSERT_EQ(shown.ImportMaster.RecordCount(), 1);
            // Locate comes before the tick, because ClickTick() takes no argument and works on the
            // current line.
            ASSERT_TRUE(shown.ImportDetailEx.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("12"))));
            shown.ClickTick();
            shown.btnActionImport->click();
        })(dlg);
    };
    ASSERT_TRUE(scheduling->ActImportOrderExecute()) << lastBox().toStdString();
    EXPECT_EQ(scheduling->datasetMaster.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString(), QStringLiteral("3"));
    ASSERT_EQ(post(*scheduling), QString());
    // ShiftToBlNo holds the number of the bill a document was made from. The same link leads from
    // order to scheduling bill here, and later from that bill to its ticket and its material
    // issue.
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TEB003 WHERE ShiftToBlNo = '%1'").arg(order));
    // One serial number for each piece, so a quantity of three has to give three rows.
    EXPECT_EQ(column(QStringLiteral("SELECT PrdListNo FROM TEB010 WHERE BlNo = '%1' ORDER BY PrdListNo").arg(bill)), QStringLiteral("SC001 SC002 SC003"));
    approve(*scheduling, "TEB003", bill);
    ASSERT_EQ(stateOf("TEB003", bill), QStringLiteral("REA"));

    // 生成随工单: more than the three open is refused in the dialog, three make one ticket through the routing's steps.
    scheduling->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(scheduling->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
    QString tooMany;
    // Runs the same action twice in one dialog: 4 exceeds the 3 still open and is refused, then 3
    // goes through. Clearing the requests between the two keeps the refusal in tooMany apart from
    // the success message checked after the call.
    scheduling->runTicketQuantity = [&](TvqDialog& dialog) {
        auto* num = dialog.findChild<QLineEdit*>(QStringLiteral("CreateNum"));
        EXPECT_EQ(num->text(), QStringLiteral("3"));
        num->setText(QStringLiteral("4"));
        boxes.requests.clear();
        scheduling->Action(QStringLiteral("ActCreateTEB004"))->Execute();
        tooMany = lastBox();
        num->setText(QStringLiteral("3"));
        boxes.requests.clear();
        scheduling->Action(QStringLiteral("ActCreateTEB004"))->Execute();
        return dialog.ModalResult();
    };
    boxes.answers = {IDOK};
    scheduling->ActCreateWorkingBlExecute();
    EXPECT_EQ(tooMany, QStringLiteral("随工单数量不能大于未生成随工单的数量"));
    EXPECT_EQ(lastBox(), QStringLiteral("生成随工单成功"));
    const QString ticket = text(QStringLiteral("SELECT BlNo FROM TEB004 WHERE ShiftToBlNo = '%1'").arg(bill));
    ASSERT_FALSE(ticket.isEmpty());
    // The running total of ticketed pieces equals the bill's quantity, 3 of 3, which leaves
    // nothing open for the second attempt below.
    EXPECT_EQ(text(QStringLiteral("SELECT AddupTurnNum FROM TEB003 WHERE BlNo = '%1'").arg(bill)).toDouble(), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT WorkingProNo FROM TEB005 WHERE BlNo = '%1' ORDER BY RowNo").arg(ticket)), QStringLiteral("01 05 06"));
    // The ticket is in force straight from generation; approve() is not called for it.
    EXPECT_EQ(stateOf("TEB004", ticket), QStringLiteral("REA"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TEB004 WHERE BlNo = '%1'").arg(ticket)), planner);
    // Nothing is left to turn into tickets, and the bill with its ticket stays.
    boxes.answers = {IDOK};
    // Replaces the earlier script, which would type quantities again. Even a single piece must now
    // be refused.
    scheduling->runTicketQuantity = [&](TvqDialog& dialog) { return dialog.ModalResult(); };
    EXPECT_FALSE(scheduling->GenerateJobTickets(QStringLiteral("1")));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("已经生成随工单"))) << lastBox().toStdString();
    scheduling->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*scheduling, "BlNo", bill.toLatin1().constData()).contains(QStringLiteral("随工单")));

    // 生产领料 of the assembly's materials for the bill, and 成品入库 of the three.
    auto issue = opened<TTEC001Form>("TEC001");
    ASSERT_TRUE(issue);
    issue->runImportDialog = asUser<TTEC001ImportDlg>([&](TTEC001ImportDlg& dlg) {
        dlg.Number->setText(bill);
        query(dlg);
        // findText() gives -1 when the entry is absent, and the selection is then left as it
        // stands.
        const int at = dlg.DrawWorkingProNo->findText(QStringLiteral("装配"));
        if (at >= 0) dlg.DrawWorkingProNo->setCurrentIndex(at);
        boxes.requests.clear();
        dlg.Import();
    });
    ASSERT_TRUE(issue->ActFromTEC003Execute()) << lastBox().toStdString();
    type(*issue, "DepotNo", QStringLiteral("1"));
    type(*issue, "OperationEmpNo", planner);
    ASSERT_EQ(post(*issue), QString());
    const QString issued = text(QStringLiteral("SELECT BlNo FROM TEC001 WHERE ShiftToBlNo = '%1'").arg(bill));
    // Each row contributes one equals sign, so the count is the number of issued materials: 2, 6
    // and 21. How a backend prints the quantities does not matter.
    EXPECT_EQ(column(QStringLiteral("SELECT PrdWithinNo || '=' || CAST(Num AS VARCHAR(20)) FROM TEC002 WHERE BlNo = '%1' ORDER BY PrdWithinNo")
                         .arg(issued))
                  .count(u'='),
              3);
    approve(*issue, "TEC001", issued);

    auto receipts = opened<TTEC005Form>("TEC005");
    ASSERT_TRUE(receipts);
    receipts->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
        dlg.Number->setText(bill);
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(receipts->ActFromTEB004Execute()) << lastBox().toStdString();
    type(*receipts, "DepotNo", QStringLiteral("1"));
    type(*receipts, "InStManNo", planner);
    ASSERT_EQ(post(*receipts), QString());
    // Read by the order's number, not the bill's, to show that the receipt made from the bill
    // counts back to the order. Comparing as a number accepts 3 with or without decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT CPRKNum FROM VEB002 WHERE BlNo = '%1'").arg(order)).toDouble(), 3) << "the order's line is received";

    // Received, the order's material list is kept as it is.
    orders->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(orders->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    orders->runMaintenance = [&](TTEB001_KForm& k) {
        boxes.requests.clear();
        k.Action("ActEdit")->Execute();
        EXPECT_FALSE(k.Editing());
        EXPECT_EQ(lastBox(), QStringLiteral("当前产(半)成品已办理成品入库，不允许修改材料清单！"));
        return int(mrCancel);
    };
    orders->ActMaintainExecute();

    // 随工单: confirmed complete; the month holds the whole ticket.
    auto tickets = opened<TTEB004Form>("TEB004");
    ASSERT_TRUE(tickets);
    tickets->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(tickets->datasetResult.Locate(QStringLiteral("BlNo"), Variant(ticket)));
    // The click's result becomes the modal result, so a refusal inside the dialog reaches
    // ActCompleteExecute() as a cancel.
    tickets->runCompletionDialog = [&](TTEB004SetForm& dialog) {
        dialog.eCompleteTime->setDateTime(QDateTime(today, QTime(17, 30)));
        return dialog.BitBtn1Click() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_TRUE(tickets->ActCompleteExecute()) << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT CompleteState FROM VEB004_03 WHERE BlNo = '%1'").arg(ticket)), QStringLiteral("已完工"));
    // The rate is a fraction, so 1 stands for the whole ticket.
    EXPECT_EQ(text(QStringLiteral("SELECT CompleteRate FROM TEB006 WHERE BlNo = '%1'").arg(ticket)).toDouble(), 1);
    EXPECT_FALSE(saveScreenshot(tickets.get(), QStringLiteral("production-job-tickets")).isEmpty());
    // A completed ticket is neither changed nor deleted.
    tickets->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*tickets, "BlNo", ticket.toLatin1().constData()).contains(QStringLiteral("已完工")));
}

// Every window of the planner's work is filed under "生产管理" and opens for him over the demo's rows.
TEST_P(ProductionDemoTest, EveryPlannersWindowOpensFromTheProductionMenu)
{
    logInAs(seed::seeded::ProductionOperatorLoginId);
    // Pairs each window's code with the table or view whose full row count its unfiltered query
    // must match.
    const struct { const char* code; const char* table; } windows[] = {
        {"TEA001", "TEA001"}, {"TEA002", "TEA002"}, {"TEA003", "VEA003"}, {"TEA011", "TEA011"}, {"TEA012", "VEA012"}, {"TEA013", "TEA013"},
        {"TEB001", "VEB001"}, {"TEB003", "VEB003"}, {"TEB004", "VEB004_03"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.code);
        // A code may be a bill kind or a basic data kind, so both are joined loosely and either
        // may match. Exactly one row is wanted: zero means the window is not on the menu, two that
        // it is filed twice.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 M LEFT OUTER JOIN TAS030 K ON K.ObjectNo = M.ObjectNo LEFT OUTER JOIN TAS050 C "
                                       "ON C.ObjectNo = M.ObjectNo WHERE M.SysNo = '42' AND (K.BlKindNo = '%1' OR C.BasedDataKindNo = '%1')")
                            .arg(QString::fromLatin1(w.code))),
                  1);
        ASSERT_TRUE(FindBillClassEntry(QString::fromLatin1(w.code)));
        // The pointer owns the hidden window and destroys it at the end of each round, before the
        // next one is created.
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(QString::fromLatin1(w.code)), QString::fromLatin1(w.code), ShowHidden));
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->Query(QStringLiteral("1=1"));
        EXPECT_EQ(form->datasetResult.RecordCount(), count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(w.table))));
        // The equality above would also hold for zero rows against zero, so this asks for at least
        // one.
        EXPECT_GT(form->datasetResult.RecordCount(), 0) << "the demo's rows";
    }
}

} // namespace

// Parameterized cases run only once their suite is instantiated, so both tests above depend on
// this line.
ORVIA_BOTH_BACKENDS(ProductionDemoTest);
