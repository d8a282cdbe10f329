// The service order window and its rule: service lines only, each item once,
// a quantity above zero on every new or changed line, and the execution plan
// spread over the period's months, checked against the lines and written with
// the order under its saved number.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales/services/TTBB001_1Form.h"
#include "platform/ui/Edits.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

// Polls the condition while Qt's event loop keeps running, for up to 30 seconds, so it suits state
// that arrives by queued events. It is built on ASSERT_TRUE, which returns from the enclosing
// function on failure; that function must therefore return void.
#define WAIT_TRUE(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 30000)) << #condition

namespace {

// Fixture with the shared steps: list the orders, begin an order, add a line, read the stored plan
// back. The opened form belongs to the test through a unique_ptr and goes away with it.
class ServiceOrdersTest : public SalesTest {
protected:
    // The condition 1=1 holds for any row, so the list isn't narrowed by it and a test can locate
    // whichever order it needs.
    std::unique_ptr<TTBB001_1Form> listed()
    {
        auto form = make<TTBB001_1Form>();
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // A new order of company 01 for customer 0001 over November to February.
    void head(TTBB001_1Form& form, const char* settlingType = "WLDW", const char* party = "0001")
    {
        // An ASSERT in a helper returns from the helper only. If the append fails, the test goes
        // on without a filled order, and the failures after it are consequences of this one.
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        // The kind of party first: choosing another kind clears the party.
        for (const auto& [f, v] : {std::pair{"SquareManTypeNo", settlingType}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"},
                                   {"CAUnitNo", party}, {"RecManNo", "0003"}, {"OperationTypeNo", "XS01"}})
            type(form.datasetMaster, f, Variant(QString::fromLatin1(v)));
        type(form.datasetMaster, "OperationDt", Variant(DateTime::fromDate(2026, 11, 1)));
        type(form.datasetMaster, "PerformStartDt", Variant(DateTime::fromDate(2026, 11, 15)));
        // 15 November to 10 February is less than three full months but touches four calendar
        // months, and the plan counts calendar months: four rows for an item.
        type(form.datasetMaster, "PerformEndDt", Variant(DateTime::fromDate(2027, 2, 10)));
    }
    // Adds one posted line, which is then the current one. Quantity and sum come as text so that a
    // case can hold them as plain literals; the parse result is dereferenced at once, so the text
    // must be a valid number.
    static void line(TTBB001_1Form& form, const char* item, const char* num, const char* txSum)
    {
        TDataSet& ds = form.datasetDetail;
        ds.Append();
        type(ds, "ServiceChargeNo", Variant(QString::fromLatin1(item)));
        type(ds, "Num", Variant(*Currency::parse(QString::fromLatin1(num))));
        type(ds, "Price", Variant(Currency::fromInt(1)));
        type(ds, "TxSum", Variant(*Currency::parse(QString::fromLatin1(txSum))));
        ds.Post();
    }
    // Reads the plan from the database rather than from the form, so it proves what was written. A
    // row becomes item:year-month=quantity, such as 1:2026-11=2.5, with the month unpadded. The
    // year sorts before the month, which puts November 2026 ahead of January 2027.
    QString plan(const QString& billNo)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ParticularNo, YearFen, MonthFen, PlanPerformQuan FROM TAF300 WHERE BlKindNo = 'TBB001' "
                                          "AND BlNo = '%1' ORDER BY ParticularNo, YearFen, MonthFen")
                               .arg(billNo));
        while (c->next())
            out << QStringLiteral("%1:%2-%3=%4").arg(c->getString(0).trimmed()).arg(c->getInt64(1)).arg(c->getInt64(2)).arg(c->getDouble(3));
        return out.join(u' ');
    }
};

// Follows one plan through its life: built from two lines, spoiled by hand and refused, rebuilt
// and saved, then removed together with its order.
TEST_P(ServiceOrdersTest, ThePlanSpreadsTheLinesOverThePeriodAndIsSavedUnderTheOrdersNumber)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB001_1")), &TTBB001_1Form::staticMetaObject);
    // Taken before anything is written. Comparing with it later shows that the refused save added
    // no rows and that the deletion left none, whatever number the demo data holds.
    const int demoPlans = count(QStringLiteral("SELECT COUNT(*) FROM TAF300"));
    auto form = listed();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "the demo's service orders";
    head(*form);
    line(*form, "1", "10", "100");
    line(*form, "2", "1", "50");
    int shown = 0;
    // The hook receives the plan window instead of the form running it, so the test isn't held up
    // by a dialog waiting for a user. It must be set before the action that opens the window.
    form->runPlanWindow = [&](TvqDialog& window) {
        ++shown;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("执行方案编辑窗"));
        // The order may be entered in a separate input dialog or in the form itself; the picture
        // is taken of the dialog if there is one.
        EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                    QStringLiteral("service-order-input"))
                         .isEmpty());
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("service-order-plan-window")).isEmpty());
        window.hide();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("SetProportion"))->Execute());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(form->CheckAuto()->isChecked());

    // Item 2 was added last and is the current line, so its four months are shown. The chooser's
    // first entry lifts that limit: two items times four months gives the 8 rows expected below.
    EXPECT_EQ(form->TAF300Dataset.RecordCount(), 4) << "the window shows the current line's item";
    form->PlanServiceChooser()->setCurrentIndex(0);
    EXPECT_EQ(form->PlanServiceChooser()->currentText(), QStringLiteral("<全  部>"));
    EXPECT_EQ(form->TAF300Dataset.RecordCount(), 8);

    // A plan moved by hand so that it no longer adds up is refused, and nothing is written.
    TDataSet& rows = form->TAF300Dataset;
    // Searches for item 1's November row and leaves the cursor on it, so that the edit below
    // changes that row. Reaching the end would mean there is no such row, which the assertion
    // after the loop catches.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("ParticularNo")).AsString() == u"1" && rows.FieldByName(QStringLiteral("MonthFen")).AsInteger() == 11)
            break;
    ASSERT_FALSE(rows.Eof());
    // The row held 2.5. With 3 the item's total is 3 + 2.5 + 2.5 + 2.5 = 10.5 against a quantity
    // of 10, hence the difference of 0.5 in the message.
    type(rows, "PlanPerformQuan", Variant(3));
    form->TAF300Dataset.Post();
    // Drops the boxes recorded so far, so that the last one read below can only come from this
    // save.
    boxes.requests.clear();
    // Execute returns true even though the save is refused, so its result says nothing about the
    // outcome. The form state and the recorded message do.
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_NE(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(failed(QStringLiteral("保存数据错误！\r\n服务费名称为'上门维修费'")))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("执行计划总量为：10.5\r\n服务费数量为：10\r\n相差数量为：0.5")))
        << boxes.requests.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300")), demoPlans);

    // Recomputes the plan from the lines, which discards the 3 typed by hand. The totals agree
    // again and the same order can be saved.
    form->RebuildPlan();
    ASSERT_EQ(post(*form), QString());
    // Takes the highest number as the order just saved. This relies on new numbers sorting after
    // those of the demo's orders.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("XD"))) << no.toStdString();
    // 10 over four months is 2.5 a month, and 1 over four months is 0.25; fractions are kept
    // rather than rounded to whole units.
    EXPECT_EQ(plan(no), QStringLiteral("1:2026-11=2.5 1:2026-12=2.5 1:2027-1=2.5 1:2027-2=2.5 "
                                       "2:2026-11=0.25 2:2026-12=0.25 2:2027-1=0.25 2:2027-2=0.25"));
    // Plan rows written under the number shown before saving would belong to no order, and this
    // query would find them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300 WHERE BlNo NOT IN (SELECT BlNo FROM TBB001)")), 0)
        << "no row under the display number";

    // Deleting the order takes its plan along.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The replies to the boxes the deletion will open, in their order. They have to be in place
    // before the action runs.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB001 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF300")), demoPlans);
}

// Runs a table of orders through the same save: one is accepted, the others must be refused with
// the given text.
TEST_P(ServiceOrdersTest, TheRuleRefusesSelfSettlementRepeatedItemsAndQuantitiesNotAboveZero)
{
    // A line is item, quantity and sum. An empty refusal means that the order must be saved
    // without a message; otherwise the text is the end of the message, since what precedes it may
    // name the line concerned.
    const struct {
        const char* name;
        const char* settlingType;
        const char* party;
        std::vector<std::array<const char*, 3>> lines;
        QString refusal;
    } cases[] = {
        {"a company settling with itself", "GS", "01", {{"1", "1", "10"}}, QStringLiteral("结算方为公司时，结算公司不能是订单所属公司！")},
        {"another company", "GS", "02", {{"1", "1", "10"}}, QString()},
        {"an item twice", "WLDW", "0001", {{"1", "1", "10"}, {"1", "2", "20"}}, QStringLiteral("同一服务项目在订单中只能出现一次！")},
        // The line of quantity 0 is not the current one when the save starts.
        {"a zero quantity on a line not current", "WLDW", "0001", {{"1", "0", "10"}, {"2", "1", "20"}},
         QStringLiteral("”，必须大于零。")},
        {"no lines", "WLDW", "0001", {}, QStringLiteral("明细记录不能为空。")},
    };
    // One form serves the whole table, so a new order also has to be possible straight after a
    // refused one.
    auto form = listed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order's company is 01 throughout, so party 01 of kind GS is the company itself and
        // 02 is another one.
        head(*form, c.settlingType, c.party);
        for (const auto& l : c.lines) line(*form, l[0], l[1], l[2]);
        const QString shown = post(*form);
        if (c.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.endsWith(c.refusal)) << shown.toStdString();
    }
}

// Books executed services against a demo order, then checks the executed quantity beside the
// planned one in three places: the stored plan, its read-only view and the plan rebuilt while the
// order is edited.
TEST_P(ServiceOrdersTest, TheStoredPlanShowsWhatServiceIncomeBillsOfTheOrderExecutedInEachMonth)
{
    const QString order = QStringLiteral("XD2602200001");
    // The demo's service income bill (item 1, one, on 28 February) linked to the order.
    bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC027 SET ShiftToBlKindNo = 'TBB001', ShiftToBlNo = :No, ShiftToBlRowMark = 1 WHERE BlNo = 'FW2602280001'"),
                   {{QStringLiteral("No"), Variant(order)}});
    // Three rows must count: 2 and 3 in March for items 1 and 5, and 4 in April for item 1. The 7
    // and the 9 must appear nowhere, since one has another bill kind and the other points to
    // another order.
    const struct {
        const char *kind, *no;
        DateTime at;
        const char *item, *order;
        int num;
    } executed[] = {
        {"TBC003_4", "XF2603310001", DateTime::fromParts(2026, 3, 31, 18, 0, 0), "1", "XD2602200001", 2}, // late on the month's last day
        {"TBC003_4", "XF2603310001", DateTime::fromParts(2026, 3, 31, 18, 0, 0), "5", "XD2602200001", 3},
        {"TBC003_4", "XF2604010001", DateTime::fromDate(2026, 4, 1), "1", "XD2602200001", 4},
        {"TBC003", "XH2603150009", DateTime::fromDate(2026, 3, 15), "1", "XD2602200001", 7},   // not a service income bill
        {"TBC003_4", "XF2603200001", DateTime::fromDate(2026, 3, 20), "1", "XD2602210001", 9}, // another order's
    };
    // Runs on across the bills instead of restarting, which keeps row numbers and marks distinct
    // within a bill as well.
    int row = 0;
    for (const auto& e : executed) {
        const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(QString::fromLatin1(e.kind))}, {QStringLiteral("No"), Variant(QString::fromLatin1(e.no))}};
        // Two of the rows share bill XF2603310001, so the bill's head is inserted only when its
        // number isn't there yet.
        if (count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlNo = '%1'").arg(QString::fromLatin1(e.no))) == 0)
            bills::execute(dm->DBConn,
                           QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                                          "VALUES (:Kind, :No, :At, '01', '0001', 'REA', 'Active')"),
                           bills::SqlArgs{bill[0], bill[1], {QStringLiteral("At"), Variant(e.at)}});
        bills::execute(dm->DBConn,
                       QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, ShiftToBlKindNo, ShiftToBlNo, "
                                      "ShiftToBlRowMark) VALUES (:Kind, :No, :Row, :Row, :Item, :Num, 'TBB001', :Order, :Line)"),
                       bills::SqlArgs{bill[0], bill[1], {QStringLiteral("Row"), Variant(++row)}, {QStringLiteral("Item"), Variant(QString::fromLatin1(e.item))},
                        {QStringLiteral("Num"), Variant(e.num)}, {QStringLiteral("Order"), Variant(QString::fromLatin1(e.order))},
                                       // the order's line of the item: item 1 is its first, item 5 its second
                                       {QStringLiteral("Line"), Variant(e.item[0] == '5' ? 2 : 1)}});
    }
    // Renders the first four rows as item:month=planned/executed, so 1:2=0.5/1 is item 1 in
    // February with half a unit planned and one executed. The year is left out, which is enough
    // for the opening months. It moves the dataset's cursor to the end.
    const auto months = [](TDataSet& plan) {
        QStringList out;
        for (plan.First(); !plan.Eof(); plan.Next())
            out << QStringLiteral("%1:%2=%3/%4")
                       .arg(plan.FieldByName(QStringLiteral("ParticularNo")).AsString().trimmed())
                       .arg(plan.FieldByName(QStringLiteral("MonthFen")).AsInteger())
                       .arg(plan.FieldByName(QStringLiteral("PlanPerformQuan")).AsFloat())
                       .arg(plan.FieldByName(QStringLiteral("AddupTurnInNum")).AsFloat());
        return out.mid(0, 4).join(u' ');
    };

    auto form = listed();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    TDataSet& stored = form->VAF300Dataset;
    // Lines and plan may arrive only after Locate has returned, so both are awaited before
    // anything is read from them.
    WAIT_TRUE(form->dataSetResultDetail.Active() && form->dataSetResultDetail.RecordCount() == 2 && stored.Active());
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("1"))));
    // The plan has 24 monthly rows for an item. Choosing the first entry further down shows both
    // items, 48 rows.
    EXPECT_EQ(stored.RecordCount(), 24) << "the current line's item only";
    EXPECT_EQ(months(stored), QStringLiteral("1:1=0.5/0 1:2=0.5/1 1:3=0.5/2 1:4=0.5/4"));
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("5"))));
    // Moving to the other line switches the plan to item 5, whose only execution is the 3 in
    // March; nothing of item 1 may leak in.
    EXPECT_EQ(months(stored), QStringLiteral("5:1=1/0 5:2=1/0 5:3=1/3 5:4=1/0"));
    QComboBox* chooser = form->PlanViewServiceChooser();
    // The entry for everything plus one for each of the order's two items. The selected entry has
    // followed the current line to item 5.
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), QStringLiteral("<全  部>"));
    EXPECT_EQ(chooser->currentData().toString(), QStringLiteral("5"));
    chooser->setCurrentIndex(0);
    EXPECT_EQ(stored.RecordCount(), 48);

    int shown = 0;
    // As with the plan window, the hook receives the dialog instead of it being run, and it counts
    // how often it is opened.
    form->runPlanView = [&](TvqDialog& window) {
        ++shown;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("查看执行方案"));
        EXPECT_EQ(window.size(), QSize(510, 180));
        EXPECT_EQ(form->PlanViewGrid()->DataSet(), &stored);
        EXPECT_TRUE(form->PlanViewGrid()->ReadOnly());
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("service-order-plan-view")).isEmpty());
        window.hide();
    };
    form->BitBtn1()->click();
    // The signal is emitted directly, so the check covers what the form does on a double click and
    // doesn't depend on mouse positions.
    emit form->GridDetail()->doubleClicked(form->GridDetail()->model()->index(0, 0));
    EXPECT_EQ(shown, 2) << "the button and a double click on a line";
    EXPECT_EQ(form->BitBtn1()->text(), QStringLiteral("查看执行方案"));

    // Changing the order shows the executed quantities beside the rebuilt plan; they are never written.
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    form->runPlanWindow = [&](TvqDialog& window) { EXPECT_EQ(window.width(), 542); };
    ASSERT_TRUE(form->Action(QStringLiteral("SetProportion"))->Execute());
    EXPECT_NE(form->ExecutionPlanGrid()->Columns().FindColumnByField(QStringLiteral("AddupTurnInNum")), nullptr);
    // Selected by the item number stored with the entry, not by its position in the list.
    form->PlanServiceChooser()->setCurrentIndex(form->PlanServiceChooser()->findData(QStringLiteral("1")));
    EXPECT_EQ(months(form->TAF300Dataset), QStringLiteral("1:1=0.5/0 1:2=0.5/1 1:3=0.5/2 1:4=0.5/4"));
    const QString refusal = post(*form);
    ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    // A rendered row holds exactly one equals sign, so counting them counts the rows: 24 months
    // for two items, with nothing doubled by saving the order again.
    EXPECT_EQ(plan(order).count(u'='), 48);
    EXPECT_TRUE(plan(order).startsWith(QStringLiteral("1:2026-1=0.5 1:2026-2=0.5"))) << plan(order).toStdString();
}

// Checks what one typed value sets elsewhere: the kind of party on the party and the direct
// customer, and the item on its unit, its tax rate and whether that rate can be typed.
TEST_P(ServiceOrdersTest, TheSettlingPartyFollowsItsKindAndTheTaxRateIsTypedOnlyForItemsWithTheMark)
{
    // Gives item 2 the mark and a rate of 0.09, so that the two items used below differ in whether
    // the rate may be typed.
    direct(QStringLiteral("UPDATE TAF070 SET ValueaddedTaxMark = 1, Taxrate = 0.09 WHERE ServiceChargeNo = '2'"));
    auto form = listed();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // This local name hides the fixture's helper of the same name, which therefore can't be called
    // in this test.
    TDataSet& head = form->datasetMaster;
    const auto value = [&head](const char* name) { return head.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    ASSERT_TRUE(form->SquareMan());
    EXPECT_EQ(form->SquareMan()->Items(), (QStringList{QStringLiteral("客户"), QStringLiteral("公司")}));
    EXPECT_EQ(value("SquareManTypeNo"), QStringLiteral("WLDW"));
    type(head, "CAUnitNo", Variant(QStringLiteral("0001")));
    EXPECT_EQ(value("DirectCustNo"), QStringLiteral("0001")) << "a customer settling is the direct user";
    // Index 1 is the company entry. Customer 0001 means nothing as a company, so both fields that
    // held it must be emptied.
    form->SquareMan()->setItemIndex(1);
    EXPECT_EQ(value("SquareManTypeNo"), QStringLiteral("GS"));
    EXPECT_TRUE(head.FieldByName(QStringLiteral("CAUnitNo")).IsNull());
    EXPECT_TRUE(head.FieldByName(QStringLiteral("DirectCustNo")).IsNull());
    type(head, "CAUnitNo", Variant(QStringLiteral("02")));
    EXPECT_TRUE(head.FieldByName(QStringLiteral("DirectCustNo")).IsNull()) << "a company is no direct user";

    TDataSet& lines = form->datasetDetail;
    TColumn* rate = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Taxrate"));
    ASSERT_TRUE(rate);
    for (const auto& [item, typed] : {std::pair{"1", false}, {"2", true}}) {
        SCOPED_TRACE(item);
        lines.Append();
        type(lines, "ServiceChargeNo", Variant(QString::fromLatin1(item)));
        // The column is one object shared by the lines, so its read-only state must be set anew
        // for the current line's item.
        EXPECT_EQ(rate->ReadOnly(), !typed);
        // The item brings its unit and its tax rate.
        const QString own = QStringLiteral(" FROM TAF070 WHERE ServiceChargeNo = '%1'").arg(QLatin1String(item));
        // Makes sure that the item has a unit at all; otherwise the comparison below could pass
        // with two empty texts.
        ASSERT_FALSE(text(QStringLiteral("SELECT MainMeasUnitNo") + own).isEmpty());
        EXPECT_EQ(lines.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString().trimmed(), text(QStringLiteral("SELECT MainMeasUnitNo") + own));
        EXPECT_DOUBLE_EQ(lines.FieldByName(QStringLiteral("Taxrate")).AsFloat(), number(QStringLiteral("SELECT Taxrate") + own));
        // Posting fills in what was not typed: quantity 1, sum 0, and a price and tax rate that
        // are not null.
        lines.Post();
        // An item with nothing else typed sells once, for nothing.
        EXPECT_EQ(lines.FieldByName(QStringLiteral("Num")).AsFloat(), 1);
        EXPECT_EQ(lines.FieldByName(QStringLiteral("TxSum")).AsCurrency(), Currency());
        EXPECT_FALSE(lines.FieldByName(QStringLiteral("Price")).IsNull());
        EXPECT_FALSE(lines.FieldByName(QStringLiteral("Taxrate")).IsNull());
    }
    // Item 2's line left the column open for typing. Going back to item 1 must close it again, so
    // the state has to follow the cursor and not just the entry of an item.
    ASSERT_TRUE(lines.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("1"))));
    EXPECT_TRUE(rate->ReadOnly());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Covers two filters: the approval choice above the list, and the lookup of settling companies,
// which leaves out the order's own.
TEST_P(ServiceOrdersTest, TheListsApprovalChoiceFiltersTheListedOrdersAndACompanyDoesNotSettleItsOwnOrder)
{
    // Puts one of the two orders into another approval state, so that choices 1 and 2 each have
    // exactly one order to show.
    direct(QStringLiteral("UPDATE TBB001 SET BlProcStateNo = 'STA' WHERE BlNo = 'XD2602210001'"));
    auto form = listed();
    // Collects the listed numbers and sorts them, so the result doesn't depend on the list's
    // order. The cursor ends behind the last row.
    const auto shown = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    ASSERT_TRUE(form->ListExamineGroup);
    EXPECT_EQ(shown(), QStringLiteral("XD2602200001 XD2602210001"));
    // Choice 0 comes last on purpose: it must bring back the orders which the earlier choices
    // filtered out.
    for (const auto& [index, expected] : {std::pair{1, "XD2602200001"}, {2, "XD2602210001"}, {0, "XD2602200001 XD2602210001"}}) {
        form->ListExamineGroup->setItemIndex(index);
        EXPECT_EQ(shown(), QLatin1String(expected)) << index;
    }

    // Settled by a company: the order's own company is not offered, another is.
    head(*form, "GS", "02");
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(), QStringLiteral("02"));
    auto* party = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("CAUnitNo")));
    ASSERT_TRUE(party);
    // The items must be filled before they are read. The key follows a tab in an item's text, so
    // the search includes the tab and doesn't match digits in a name; exactly one hit is required.
    const auto offered = [party](const char* key) {
        party->EnsureItems();
        return party->Items().filter(QStringLiteral("\t") + QLatin1String(key)).size() == 1;
    };
    EXPECT_FALSE(offered("01"));
    EXPECT_TRUE(offered("02"));
    type(form->datasetMaster, "ComNo", Variant(QStringLiteral("02")));
    EXPECT_TRUE(offered("01")) << "follows the order's company";
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Shows that with the automatic plan switched on, posting a line is enough to plan it, and that
// deleting a line removes only its own months.
TEST_P(ServiceOrdersTest, TheLinesMenuSetsThePlanAndALineDeletedLeavesThePlanWithItsMonths)
{
    auto form = listed();
    head(*form);
    form->CheckAuto()->setChecked(true);
    line(*form, "1", "4", "400");
    line(*form, "3", "8", "800");
    // Counts an item's plan rows on a clone, so that the walk doesn't move the cursor of the
    // form's own dataset.
    const auto months = [&](const char* item) {
        int n = 0;
        TDataSet view;
        view.Clone(form->TAF300Dataset);
        for (view.First(); !view.Eof(); view.Next())
            if (view.FieldByName(QStringLiteral("ParticularNo")).AsString().trimmed() == QLatin1String(item)) ++n;
        return n;
    };
    ASSERT_EQ(months("3"), 4) << "November to February";
    // The menu is found by name: the grid's object name followed by Menu. Renaming either one
    // breaks this lookup.
    QMenu* menu = form->DetailGrid()->findChild<QMenu*>(form->DetailGrid()->objectName() + QStringLiteral("Menu"));
    ASSERT_TRUE(menu);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("设置执行方案")}));
    // The action deletes the current line, so item 3 has to be made current first.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("3"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actDeleteTBB025"))->Execute());
    EXPECT_EQ(months("3"), 0);
    EXPECT_EQ(months("1"), 4);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// The window with its query condition in reach.
class ServiceOrderQuery : public TTBB001_1Form {
public:
    using TTBB001_1Form::GetStartCondition;
};

// Sets one choice of the query panel at a time and compares the orders listed. Both demo orders
// are dated 1 January 2026, whatever their numbers suggest.
TEST_P(ServiceOrdersTest, TheQueryPanelListsTheOrdersOfItsChoicesWithTheValuesAsParameters)
{
    // These two updates set the orders apart: XD2602200001 becomes partly sold and XD2602210001
    // closed, so the choices of sale and order state can be told from each other.
    direct(QStringLiteral("UPDATE TBB025 SET AddupTurnInNum = 1 WHERE BlNo = 'XD2602200001' AND ServiceChargeNo = '1'"));
    direct(QStringLiteral("UPDATE TBB001 SET BlActStateNo = 'Close' WHERE BlNo = 'XD2602210001'"));
    auto form = make<ServiceOrderQuery>();
    ServiceOrderQuery& q = *form;
    // The panel keeps its choices between queries, so it is cleared before each case; otherwise
    // one case would narrow the next.
    const auto reset = [&q] {
        clearOrderQuery(q, QDate(2026, 1, 1), QDate(2026, 1, 31));
        q.QBatch->clear();
        for (TRadioGroup* group : {q.QSquareMan, q.QSaleState}) group->setItemIndex(0);
    };
    // Checks add up: calling it twice leaves both departments checked.
    const auto department = [&q](const char* no) { checkDepartment(*q.QDeptTree, no); };
    const QString both = QStringLiteral("XD2602200001 XD2602210001");
    const struct {
        const char* name;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"the month of the orders", [] {}, both},
        {"a typed bill number, whatever else is chosen", [&] { q.QedtBillNo->setText(QStringLiteral(" 0221 ")); q.QComNo->SetValue(QStringLiteral("01")); },
         QStringLiteral("XD2602210001")},
        {"a company", [&] { q.QComNo->SetValue(QStringLiteral("02")); }, QStringLiteral("XD2602210001")},
        {"a department without children", [&] { department("030102"); }, QStringLiteral("XD2602210001")},
        {"a department above both", [&] { department("0301"); }, both},
        {"two departments", [&] { department("030101"); department("030102"); }, both},
        {"a department of neither", [&] { department("04"); }, QString()},
        {"a customer", [&] { q.Qcbbcust->SetValue(QStringLiteral("0001")); }, QStringLiteral("XD2602200001")},
        {"a service item", [&] { q.QServiceChargeNo->SetValue(QStringLiteral("5")); }, QStringLiteral("XD2602200001")},
        {"settled by customers", [&] { q.QSquareMan->setItemIndex(1); }, both},
        {"settled by companies", [&] { q.QSquareMan->setItemIndex(2); }, QString()},
        {"nothing sold", [&] { q.QSaleState->setItemIndex(1); }, QStringLiteral("XD2602210001")},
        {"partly sold", [&] { q.QSaleState->setItemIndex(2); }, QStringLiteral("XD2602200001")},
        {"all sold", [&] { q.QSaleState->setItemIndex(3); }, QString()},
        {"closed", [&] { q.QOrderState->setItemIndex(1); }, QStringLiteral("XD2602210001")},
        {"open", [&] { q.QOrderState->setItemIndex(2); }, QStringLiteral("XD2602200001")},
        {"approved", [&] { q.SPRGroup->setItemIndex(1); }, both},
        {"not approved", [&] { q.SPRGroup->setItemIndex(2); }, QString()},
        {"made on their day, to its end", [&] {
             // Switches from the order date to the date of making. With the same day as start and
             // end, orders made at any time during that day must still be found.
             q.RadioButton2->click();
             q.FQRecDtFrom->setDate(QDate(2026, 1, 1));
             q.FQRecDtTo->setDate(QDate(2026, 1, 1));
         }, both},
        {"dated after them", [&] { q.QdtFrom->setDate(QDate(2026, 1, 2)); }, QString()},
        {"a memo with a quote", [&] { q.QMemo->setText(QStringLiteral("x' OR '1'='1")); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(listedBills(form->datasetResult), c.listed);
        EXPECT_EQ(q.ListExamineGroup->ItemIndex(), q.SPRGroup->ItemIndex()) << "the list's approval choice follows the panel's";
    }
    // The other kind of date is cleared and closed; a range ending before it starts is refused.
    reset();
    q.RadioButton2->click();
    EXPECT_FALSE(q.QdtFrom->isEnabled());
    EXPECT_TRUE(q.QdtFrom->isEmpty());
    // Back to the first kind of date, because its fields were disabled by the click above.
    q.RadioButton1->click();
    q.QdtFrom->setDate(QDate(2026, 2, 1));
    q.QdtTo->setDate(QDate(2026, 1, 31));
    try {
        form->GetStartCondition();
        // Reached only if no exception was thrown, so an accepted range fails the test instead of
        // passing silently.
        ADD_FAILURE() << "a range ending before it starts";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    }
}

// Checks two lookups of salesmen: the query's follows the checked departments, the order's follows
// the department typed into the order.
TEST_P(ServiceOrdersTest, TheSalesmenOfferedAreTheStaffOfTheCheckedOrChosenDepartments)
{
    auto form = listed();
    TTBB001_1Form& q = *form;
    q.Qcbbemp->PerformEnter();
    const QString everyone = offeredStaff(*q.Qcbbemp);
    // Confirms that the unfiltered list spans several departments; comparing with a list that was
    // already narrowed would prove little.
    ASSERT_TRUE(everyone.contains(QStringLiteral("0007")) && everyone.contains(QStringLiteral("0013"))) << everyone.toStdString();
    // The query's salesmen: those serving in a checked department or below it, a stopped assignment not counted.
    const struct {
        // Department 0301 offers its branches together: 0003 0004 0011 from 030101 and 0005 0006
        // 0013 from 030102. With nothing checked there is no limit.
        std::vector<const char*> checked;
        QString offered;
    } queries[] = {
        {{"030102"}, QStringLiteral("0005 0006 0013")},
        {{"0301"}, QStringLiteral("0003 0004 0005 0006 0011 0013")},
        {{"030101", "04"}, QStringLiteral("0003 0004 0009 0010 0011 0014")},
        {{}, everyone},
    };
    for (const auto& c : queries) {
        SCOPED_TRACE(c.offered.toStdString());
        // Checks would otherwise pile up from one case to the next.
        q.QDeptTree->ClearChecks();
        for (const char* no : c.checked)
            for (int n : q.QDeptTree->Nodes().itemOrder())
                if (q.QDeptTree->GetNodeValue(n) == QLatin1String(no)) q.QDeptTree->SetNodeChecked(n, true);
        // What a click on a node's box reports.
        q.QDeptTree->OnClickBoxNode(0);
        EXPECT_EQ(offeredStaff(*q.Qcbbemp), c.offered);
    }

    // The order's salesman, while his lookup has the focus: the staff of the order's department.
    head(q);
    auto* salesman = qobject_cast<TvqDBLookUpComboBox2*>(q.MasterControl(QStringLiteral("EmpNo")));
    ASSERT_TRUE(salesman);
    // Delivers the focus event, lets the lookup fill its items and returns the staff it offers.
    // The parameter hides the fixture's type helper inside this lambda.
    const auto focused = [&](QEvent::Type type) {
        focus(*salesman, type);
        salesman->EnsureItems();
        return offeredStaff(*salesman);
    };
    // (The lookup keeps offering the salesman chosen, so none is.)
    type(q.datasetMaster, "EmpNo", Variant::null());
    for (const auto& [dept, offered] : {std::pair{"030101", "0003 0004 0011"}, {"0302", "0007 0008 0012"}, {"", ""}}) {
        SCOPED_TRACE(dept);
        // An empty text stands for no department and is entered as null; the lookup then offers
        // nobody rather than everybody.
        type(q.datasetMaster, "DeptNo", *dept ? Variant(QString::fromLatin1(dept)) : Variant::null());
        EXPECT_EQ(focused(QEvent::FocusIn), QLatin1String(offered));
    }
    // Left, the lookup offers everyone again.
    EXPECT_EQ(focused(QEvent::FocusOut), everyone);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

// TEST_P only defines the tests; they run once an instantiation supplies their parameters, which
// happens here.
ORVIA_BOTH_BACKENDS(ServiceOrdersTest);
