// "库存成本调整单" as a user enters it, over the costing's seeded account set
// (company C9 with depots K1 and K2, products 9001 "双门冰箱" and 9002): the
// balances the costing left before the bill's period, the lines' figures
// read from them, the bill saved alone, and the server refusing a product
// another bill adjusts in the same period.

#include "tests/modules/inventory-reports/CostingFixture.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/inventory-reports/adjustments/TTBC041Form.h"
#include "modules/inventory-reports/reports/TTBC041ReportForm.h"
#include "platform/ui/Edits.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>

namespace orvia::testing {

// The tests drive the real entry form: newBill fills the head, line adds products, save posts and
// returns the refusal. The stored tables, the calculated fields and the report are then compared
// with figures worked out by hand.
class CostAdjustmentTest : public CostingTest {
protected:
    using AdjustmentForm = modules::inventory_reports::TTBC041Form;

    void SetUp() override
    {
        CostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('D9', 'CW9', '财务九部', '/D9/', "
                              "'/财务九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1)"));
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode) VALUES ('U1', '台', 'T')"));
        // The unit is given to the products so that a new line can show it. The first test reads
        // U1 back from a line where only the product and the price were entered.
        direct(QStringLiteral("UPDATE TAF068 SET MainMeasUnitNo = 'U1'"));
    }
    std::unique_ptr<AdjustmentForm> newBill(const DateTime& day, const char* depot = "")
    {
        auto form = make<AdjustmentForm>(1100, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The company is entered before the depot because a change of company empties the depot.
        // In the other order the depot typed here would be lost.
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "EmpNo", QStringLiteral("E9"));
        type(*form, "OperationDt", Variant(day));
        // An empty string leaves the depot null, which is how a bill of a company costed as a
        // whole is entered.
        if (*depot) type(*form, "DepotNo", QString::fromLatin1(depot));
        return form;
    }
    static void line(AdjustmentForm& form, const char* product, double price)
    {
        // The product is set before the price, as a user would do it, and Post completes the line.
        // The balance figures are never set here: the form works them out.
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail.FieldByName(QStringLiteral("AdjCostPrice")).SetValue(Variant(price));
        form.datasetDetail.Post();
    }
    // "value/value" of the fields, the rows joined by spaces.
    static QString rowsOf(TDataSet& rows, std::initializer_list<const char*> fields)
    {
        QStringList out;
        // The walk leaves the data set at its end, so a caller that needs a certain row afterwards
        // has to position it again.
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList values;
            for (const char* f : fields) values << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << values.join(u'/');
        }
        return out.join(u' ');
    }
    static QString figures(AdjustmentForm& form)
    {
        // The order is stock, average cost, price difference, old value, new value and gain. With
        // 20 pieces worth 200 and a new price of 12 this reads 20/10/2/200/240/40.
        return rowsOf(form.datasetDetail, {"PrdWithinNo", "KCNum", "FinCost", "AdjPrice", "KCCostSum", "AdjCostSum", "AdjustCostLose"});
    }
    QString save(AdjustmentForm& form)
    {
        // Old messages are dropped first, so a refusal returned here belongs to this attempt. The
        // form's return to browse state counts as success and gives an empty string. A form that
        // stays in input without a message gives "(no message)", so a silent failure cannot pass
        // for a saved bill.
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        if (form.GetFormState() == FormStates::Browse) return {};
        return boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
    // "a,b" of the bills the list shows for the query panel's condition.
    static QString queried(AdjustmentForm& form) { return PurchasingTest::queriedBills(form); }
    static DateTime day(int y, int m, int d) { return DateTime::fromDate(y, m, d); }
};

TEST_P(CostAdjustmentTest, TheLinesShowTheBalanceBeforeTheBillsMonthAndTheBillAloneIsSaved)
{
    // "库存成本调整单" stands in the stock menu and opens the bill's list.
    EXPECT_EQ(bills::openRows(dm->DBConn, QStringLiteral("SELECT E.CatalogNo FROM TAF227 E INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = "
                                                         "E.SysObjectMark WHERE V.BlKindNo = 'TBC041'"))
                  ->RecordCount(),
              1);
    {
        // The opened widget belongs to the unique_ptr, and the inner block destroys the list
        // before the test creates its own bill form.
        std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC041"), -1));
        auto* listed = qobject_cast<AdjustmentForm*>(opened.get());
        ASSERT_NE(listed, nullptr);
        listed->show();
        EXPECT_TRUE(listed->datasetResult.Active());
    }
    // With these settings the company is costed by month and not by depot. That is why both
    // depots' rows add up and the depot control stays hidden.
    settings("YJQ", false);
    // As the costing writes its days. Both depots' November balances count for a company costed as a whole; a balance without cost and
    // one of the bill's own month are passed over.
    direct(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) VALUES "
                          "('C9', 'K1', '9001', '2026-11-30 00:00:00.000', 10, 80), ('C9', 'K2', '9001', '2026-11-30 00:00:00.000', 10, 120), "
                          "('C9', 'K1', '9001', '2026-12-31 00:00:00.000', 5, 0), ('C9', 'K1', '9001', '2027-01-01 00:00:00.000', 100, 100)"));
    auto form = newBill(day(2027, 1, 15));
    ASSERT_NE(form->MasterControl(QStringLiteral("DepotNo")), nullptr);
    EXPECT_TRUE(form->MasterControl(QStringLiteral("DepotNo"))->isHidden()) << "no depot for a company costed as a whole";
    EXPECT_TRUE(form->MasterControl(QStringLiteral("CloseDt"))->isHidden());
    // The two November rows give 20 pieces worth 200, an average of 10. At 12 the stock is worth
    // 240, a gain of 40. Had the December row without cost been used, the stock would be 5, and
    // with the January row it would be 100.
    line(*form, "9001", 12);
    line(*form, "9002", 7);
    EXPECT_EQ(figures(*form), QStringLiteral("9001/20/10/2/200/240/40 9002/0/0/7/0/0/0")) << "no balance: no stock, the new price as difference";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("U1"));
    EXPECT_EQ(save(*form), QString());
    // The number is given by the save, so the test reads it back and checks only its prefix before
    // using it in the expected rows.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBC041"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("CBTZ"))) << no.toStdString();
    // The stored line keeps the product, the new price and its position. The balance figures are
    // not among the columns read back, as the form derives them again from the costing tables.
    EXPECT_EQ(rowsOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, PrdWithinNo, AdjCostPrice, RowNo, RowMark FROM TBC042 ORDER BY RowNo")),
                     {"BlKindNo", "BlNo", "PrdWithinNo", "AdjCostPrice", "RowNo", "RowMark"}),
              QStringLiteral("TBC041/%1/9001/12/1/1 TBC041/%1/9002/7/2/2").arg(no));
    EXPECT_EQ(text(QStringLiteral("SELECT OperationTypeNo FROM TBC041")), QStringLiteral("TBC041_1"));
    // The four seeded balances are still the only ones, and the stock moves table is empty: saving
    // the bill records a price and moves no stock.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC031")), 4) << "the balances are the costing's";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030")), 0);

    // A changed bill does not meet itself.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    form->datasetDetail.First();
    // The edit changes only the price. The stock of 20 and its average of 10 stay, so the new
    // value is 260 and the gain rises from 40 to 60.
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("AdjCostPrice")).SetValue(Variant(13));
    form->datasetDetail.Post();
    EXPECT_EQ(figures(*form).section(u' ', 0, 0), QStringLiteral("9001/20/10/3/200/260/60"));
    // The stored bill already adjusts 9001 and 9002 in January, so the check for a second
    // adjustment has to leave out the bill being saved.
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AdjCostPrice FROM TBC042 WHERE PrdWithinNo = '9001'")).toDouble(), 13);

    // A planned-cost bill of a company costed by month covers whole months.
    auto plan = newBill(day(2027, 3, 15));
    // Item 1 makes it a planned-cost bill, and this brings up the end date, which is hidden for an
    // ordinary bill. It is therefore chosen before CloseDt is typed.
    plan->BillType()->setItemIndex(1);
    EXPECT_FALSE(plan->MasterControl(QStringLiteral("CloseDt"))->isHidden());
    type(*plan, "CloseDt", Variant(day(2027, 5, 10)));
    line(*plan, "9001", 11);
    EXPECT_EQ(save(*plan), QString());
    auto stored = bills::openRows(dm->DBConn, QStringLiteral("SELECT OperationDt, CloseDt, AdjPlanCostMark FROM TBC041 WHERE BlNo <> :No"),
                                  {{QStringLiteral("No"), no}});
    ASSERT_FALSE(stored->Eof());
    // The saved period is widened to whole months: a start on 15 March is stored as 1 March, and
    // an end on 10 May as the last second of 31 May.
    EXPECT_EQ(stored->Fields(0).AsDateTime().toString(), QStringLiteral("2027-03-01"));
    EXPECT_EQ(stored->Fields(1).AsDateTime().toString(), QStringLiteral("2027-05-31 23:59:59"));
    EXPECT_TRUE(stored->Fields(2).AsBoolean());

    // The list by start date and bill type; the planned-cost bill starts on the first of March.
    const QString planNo = text(QStringLiteral("SELECT BlNo FROM TBC041 WHERE AdjPlanCostMark = 1"));
    plan->findChild<TDateEdit*>(QStringLiteral("dtFrom"))->setDate(QDate(2027, 1, 1));
    plan->findChild<TDateEdit*>(QStringLiteral("dtTo"))->setDate(QDate(2027, 12, 31));
    // Item 0 lists both bill types, 1 the ordinary bill and 2 the planned-cost one. The order in
    // the joined string matters, as the list is compared as text.
    const std::pair<int, QString> types[] = {{0, QStringList{no, planNo}.join(u',')}, {1, no}, {2, planNo}};
    for (const auto& [index, listed] : types) {
        plan->QueryBillType()->setItemIndex(index);
        EXPECT_EQ(queried(*plan), listed) << index;
    }
    // Starting the range one day after the stored start drops the planned-cost bill although it
    // runs until the end of May: these dates are compared with the start, not with the period
    // covered.
    plan->findChild<TDateEdit*>(QStringLiteral("dtFrom"))->setDate(QDate(2027, 3, 2));
    EXPECT_EQ(queried(*plan), QString());

    // A deleted bill takes its lines along.
    plan->QueryBillType()->setItemIndex(0);
    plan->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*plan, "BlNo", planNo.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC041")), 1);
    // The two remaining lines are those of the first bill, so the deletion took the planned-cost
    // bill's line and nothing else.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC042")), 2);
}

// The listed bills' lines show what they replace as the bill does; the list is
// asked by end date (the third pair of days, the others then cleared) and by
// the departments ticked with those below them; the approval state is asked
// only of a kind with a check or audit step.
TEST_P(CostAdjustmentTest, TheListedLinesShowWhatTheyReplaceAndTheListTakesEndDatesAndDepartments)
{
    settings("YJQ", false);
    // D8 lies below D9 both by its UP column and by its path /D9/D8/. D7 is a root of its own, so
    // ticking D9 must not reach it.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES ('D8', 'CW8', '财务八组', 'D9', "
                          "'/D9/D8/', '/财务九部/财务八组/', 1), ('D7', 'CW7', '财务七部', NULL, '/D7/', '/财务七部/', 1)"));
    direct(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) VALUES "
                          "('C9', 'K1', '9001', '2026-11-30 00:00:00.000', 10, 80), ('C9', 'K2', '9001', '2026-11-30 00:00:00.000', 10, 120)"));
    auto form = newBill(day(2027, 1, 15));
    line(*form, "9001", 12);
    line(*form, "9002", 7);
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBC041"));
    auto plan = newBill(day(2027, 3, 15));
    type(*plan, "DeptNo", QStringLiteral("D8"));
    type(*plan, "EmpNo", QStringLiteral("E9"));
    plan->BillType()->setItemIndex(1);
    type(*plan, "CloseDt", Variant(day(2027, 5, 10)));
    line(*plan, "9001", 11);
    ASSERT_EQ(save(*plan), QString());
    const QString planNo = text(QStringLiteral("SELECT BlNo FROM TBC041 WHERE AdjPlanCostMark = 1"));
    // The first bill is moved to D7 directly in the table after saving. D9 itself then has no
    // bill, and a hit for D9 can come only through D8.
    direct(QStringLiteral("UPDATE TBC041 SET DeptNo = 'D7' WHERE BlNo = '%1'").arg(no));

    // Listed, each line beside the balance it replaces.
    plan->Query(QStringLiteral("1=1"));
    // The detail set follows the current row of the list, so the first bill is located before its
    // lines are read.
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_EQ(rowsOf(plan->dataSetResultDetail, {"PrdWithinNo", "KCNum", "FinCost", "AdjPrice", "KCCostSum", "AdjCostSum", "AdjustCostLose"}),
              QStringLiteral("9001/20/10/2/200/240/40 9002/0/0/7/0/0/0"));
    EXPECT_EQ(plan->dataSetResultDetail.FieldByName(QStringLiteral("AdjustCostLose")).DisplayLabel(), QStringLiteral("调整损益"));

    auto* byStart = plan->findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
    auto* byEnd = plan->findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
    ASSERT_TRUE(byStart && byEnd);
    auto* endFrom = plan->findChild<TDateEdit*>(QStringLiteral("dtCloseFrom"));
    auto* endTo = plan->findChild<TDateEdit*>(QStringLiteral("dtCloseTo"));
    EXPECT_FALSE(endFrom->isEnabled());
    // Choosing the end date empties and disables the start dates, so only one kind of date limits
    // the list at a time.
    byEnd->click();
    EXPECT_FALSE(plan->findChild<TDateEdit*>(QStringLiteral("dtFrom"))->isEnabled());
    EXPECT_TRUE(plan->findChild<TDateEdit*>(QStringLiteral("dtFrom"))->isEmpty());
    // The planned-cost bill ends on 31 May at 23:59:59. A range from that day to the same day
    // still finds it, so the upper limit has to take in the whole day. June finds nothing, and
    // with both dates empty the ordinary bill is listed again as well.
    const struct {
        QDate from, to;
        const char* listed;
    } ends[] = {{QDate(2027, 5, 31), QDate(2027, 5, 31), "plan"}, {QDate(2027, 6, 1), QDate(2027, 6, 30), ""}, {QDate(), QDate(), "both"}};
    for (const auto& e : ends) {
        // An empty date has to go through clearDate, so that the round really asks without a limit
        // and does not keep the dates of the round before.
        e.from.isValid() ? endFrom->setDate(e.from) : endFrom->clearDate();
        e.to.isValid() ? endTo->setDate(e.to) : endTo->clearDate();
        const QString expected = QLatin1String(e.listed) == u"plan" ? planNo : QLatin1String(e.listed) == u"both" ? QStringList{no, planNo}.join(u',') : QString();
        EXPECT_EQ(queried(*plan), expected) << e.from.toString(Qt::ISODate).toStdString();
    }
    byStart->click();
    EXPECT_FALSE(endFrom->isEnabled());
    EXPECT_TRUE(endFrom->isEmpty());

    // A department ticked takes those below it.
    plan->findChild<TDateEdit*>(QStringLiteral("dtFrom"))->clearDate();
    // With the start dates cleared too, the department is the only condition left that can tell
    // the two bills apart.
    plan->findChild<TDateEdit*>(QStringLiteral("dtTo"))->clearDate();
    for (const auto& [ticked, listed] : {std::pair{"D9", planNo}, std::pair{"D8", planNo}, std::pair{"D7", no}}) {
        // The ticks of the previous round are removed first, so each round asks for one department
        // alone.
        plan->QueryDepartments()->ClearChecks();
        plan->QueryDepartments()->SetValues(QString::fromLatin1(ticked));
        EXPECT_EQ(queried(*plan), listed) << ticked;
    }
    plan->QueryDepartments()->ClearChecks();

    // The approval state stands in the panel only while the kind is checked or audited.
    EXPECT_TRUE(plan->QueryExamineState()->isHidden());
    direct(QStringLiteral("UPDATE TAS033 SET IfNeedCheck = 1 WHERE BlKindNo = 'TBC041'"));
    // The update touches nothing when the bill kind has no settings row, so the row is inserted in
    // that case. Either way the kind now needs a check.
    if (count(QStringLiteral("SELECT COUNT(*) FROM TAS033 WHERE BlKindNo = 'TBC041'")) == 0)
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IfNeedCheck) VALUES ('TBC041', 1)"));
    // The state is looked for on a form created after the setting changed, since the first form
    // was built while no check was required.
    auto checked = make<AdjustmentForm>(1100, 700);
    EXPECT_FALSE(checked->QueryExamineState()->isHidden());
}

TEST_P(CostAdjustmentTest, ACompanyCostedByDepotAndDayShowsTheDepotsBalanceOfTheLatestDayBefore)
{
    settings("YDJQ", true);
    // The four rows separate the possible mistakes. The row of 2 January is older than the latest
    // one, the K2 row belongs to another depot, and the row of 5 January falls on the bill's own
    // day. Only 4 pieces worth 40 in K1 on 3 January qualify.
    direct(QStringLiteral("INSERT INTO TBC043 (ComNo, DepotNo, PrdWithinNo, OperationDt, StNum, StCost) VALUES "
                          "('C9', 'K1', '9001', '2027-01-02 00:00:00.000', 1, 99), ('C9', 'K1', '9001', '2027-01-03 00:00:00.000', 4, 40), "
                          "('C9', 'K2', '9001', '2027-01-03 00:00:00.000', 6, 90), ('C9', 'K1', '9001', '2027-01-05 00:00:00.000', 100, 1000)"));
    auto form = newBill(day(2027, 1, 5), "K1");
    EXPECT_FALSE(form->MasterControl(QStringLiteral("DepotNo"))->isHidden());
    line(*form, "9001", 12);
    // The balance gives 40 / 4 = 10 as the old price. At 12 the stock is worth 48, a gain of 8.
    EXPECT_EQ(figures(*form), QStringLiteral("9001/4/10/2/40/48/8"));
    // Another depot or day: the lines show what they replace there.
    type(*form, "DepotNo", QStringLiteral("K2"));
    // K2 holds 6 pieces worth 90, so the old price is 15. The new price of 12 lowers the value to
    // 72, and both differences turn negative.
    EXPECT_EQ(figures(*form), QStringLiteral("9001/6/15/-3/90/72/-18"));
    type(*form, "OperationDt", Variant(day(2027, 1, 3)));
    // The K2 balance of 3 January is no longer earlier than the bill's day, and there is no older
    // one. Stock and values drop to zero and the whole new price of 12 counts as the difference.
    EXPECT_EQ(figures(*form), QStringLiteral("9001/0/0/12/0/0/0"));
    // Another company clears the depot.
    type(*form, "ComNo", QStringLiteral("C8"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("DepotNo"))->isHidden());
}

TEST_P(CostAdjustmentTest, AProductAdjustedInTheSamePeriodIsRefusedForASecondBill)
{
    const struct {
        const char* means;
        bool byDepot;
        DateTime firstDay;
        const char* firstDepot;
        DateTime secondDay;
        const char* secondDepot;
        bool refused;
    } cases[] = {
        {"YJQ", false, day(2027, 1, 5), "", day(2027, 1, 28), "", true},    // costed by month: the same month
        {"YJQ", false, day(2027, 1, 5), "", day(2027, 2, 1), "", false},
        {"YDJQ", false, day(2027, 1, 5), "", day(2027, 1, 5), "", true},    // moving average: the same day
        {"YDJQ", false, day(2027, 1, 5), "", day(2027, 1, 6), "", false},
        {"YDJQ", true, day(2027, 1, 5), "K1", day(2027, 1, 5), "K2", false}, // another depot
        {"YDJQ", true, day(2027, 1, 5), "K1", day(2027, 1, 5), "", true},    // a bill without depot meets every depot
        {"YDJQ", true, day(2027, 1, 5), "", day(2027, 1, 5), "K2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3/%4 %5/%6")
                         .arg(QLatin1String(c.means))
                         .arg(c.byDepot)
                         .arg(c.firstDay.toString(), QLatin1String(c.firstDepot), c.secondDay.toString(), QLatin1String(c.secondDepot))
                         .toStdString());
        // Each case starts without bills, because one left over from the case before could cause a
        // refusal of its own.
        direct(QStringLiteral("DELETE FROM TBC042"));
        direct(QStringLiteral("DELETE FROM TBC041"));
        settings(c.means, c.byDepot);
        auto first = newBill(c.firstDay, c.firstDepot);
        EXPECT_EQ(first->MasterControl(QStringLiteral("DepotNo"))->isHidden(), !c.byDepot);
        line(*first, "9001", 12);
        ASSERT_EQ(save(*first), QString());
        auto second = newBill(c.secondDay, c.secondDepot);
        // The second bill starts with 9002, which no other bill adjusts, and only its second line
        // collides. This shows that the check looks past the first line and names just the product
        // concerned.
        line(*second, "9002", 5);
        line(*second, "9001", 13);
        const QString refusal = save(*second);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("双门冰箱")) && refusal.contains(QStringLiteral("华东九公司"))) << refusal.toStdString();
            EXPECT_FALSE(refusal.contains(QStringLiteral("挂式空调"))) << refusal.toStdString();
            EXPECT_EQ(second->GetFormState(), FormStates::Append) << "the bill stays in input";
        }
        // A refusal rejects the bill as a whole: the harmless 9002 line is not stored either,
        // which leaves one bill with one line. An accepted bill makes two bills with three lines.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC041")), c.refused ? 1 : 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC042")), c.refused ? 1 : 3);
    }
}

TEST_P(CostAdjustmentTest, TheRefusalOfASecondAdjustmentSpeaksTheAccountSetsWording)
{
    // The set's own words for the period's refusal, by day with the depot; the
    // other periods keep theirs.
    direct(QStringLiteral("UPDATE TAS001 SET PhraseName = '同日已调：%s%s%s%s[%s]%s库：%s%s' WHERE PhraseNo = 9063"));
    // The wording is filled in order. The first placeholder becomes a line break, the second the
    // product, the third and fourth two more breaks, the fifth the company in brackets and the
    // sixth a break before the depot. The first expected text below shows the result up to the
    // depot's name.
    const struct {
        const char* means;
        bool byDepot;
        const char* expected;
    } cases[] = {
        {"YDJQ", true, "同日已调：\n双门冰箱\n\n[华东九公司]\n库："},
        {"YDJQ", false, "以下商品在同一天已做过库存成本调整，不能重复调整：\n双门冰箱\n\n公司：华东九公司\n"},
        {"YJQ", false, "以下商品在同一月份已做过库存成本调整，不能重复调整：\n双门冰箱\n\n公司：华东九公司\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        direct(QStringLiteral("DELETE FROM TBC042"));
        direct(QStringLiteral("DELETE FROM TBC041"));
        settings(c.means, c.byDepot);
        // Both bills use the same day and, where the company is costed by depot, the same depot,
        // so each of the three cases must be refused and only the wording differs.
        auto first = newBill(day(2027, 1, 5), c.byDepot ? "K1" : "");
        line(*first, "9001", 12);
        ASSERT_EQ(save(*first), QString());
        auto second = newBill(day(2027, 1, 5), c.byDepot ? "K1" : "");
        line(*second, "9001", 13);
        const QString refusal = save(*second);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.expected))) << refusal.toStdString();
        // The depot part appears only for a company costed by depot. The other two messages end
        // with the company.
        EXPECT_EQ(refusal.contains(QStringLiteral("库：")), c.byDepot) << refusal.toStdString();
    }
}

TEST_P(CostAdjustmentTest, ABillWithoutLinesOrANewCostOrInAClosedMonthIsRefused)
{
    settings("YJQ", false);
    // December 2026 is closed before the bills are entered, which makes 20 December too early
    // while the January and March days stay open.
    closeMonth(2026, 12);
    // The rows go from an empty bill to a complete one, so each is stopped by a different rule.
    // The last field is left at its default for ordinary bills, and a date there turns the row
    // into a planned-cost bill.
    const struct {
        DateTime day;
        bool withLine, withPrice;
        const char* refusal;
        DateTime planEnd{};
    } cases[] = {{day(2027, 1, 5), false, false, "明细记录不能为空。"},
                 {day(2027, 1, 5), true, false, "调整后成本单价"},
                 {day(2026, 12, 20), true, true, "业务日期不能小于结账日期"},
                 {day(2027, 3, 5), true, true, "截止日期不能小于开始日期", day(2027, 2, 10)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        auto form = newBill(c.day);
        // A serial of zero is the default date and means that the case has no planned end. In the
        // last case the end on 10 February lies before the start on 5 March.
        if (c.planEnd.serial() != 0) {
            form->BillType()->setItemIndex(1);
            type(*form, "CloseDt", Variant(c.planEnd));
        }
        if (c.withLine) {
            // The line is built here and not through the helper, because the helper always sets a
            // price and the second case needs a line without one.
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("9001"));
            if (c.withPrice) form->datasetDetail.FieldByName(QStringLiteral("AdjCostPrice")).SetValue(Variant(12));
            form->datasetDetail.Post();
        }
        const QString refusal = save(*form);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
    // One count after the loop covers all the cases, because a refused bill must leave no head
    // behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC041")), 0);
}

TEST_P(CostAdjustmentTest, TheReportListsTheSavedLinesWithWhatTheyReplaceDownToTheProduct)
{
    // Each test process keeps a column cache of its own.
    QStandardPaths::setTestModeEnabled(true);
    // The process number in the application name gives processes running side by side separate
    // cache files, and test mode keeps them away from the user's own folders. The name has to be
    // set before ReportColumnCacheFile is asked for the path.
    QCoreApplication::setApplicationName(QStringLiteral("cost-adjustment-report-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(ReportColumnCacheFile());
    settings("YJQ", false);
    // The balance of 9002 is dated 31 January, so it counts for the February bill but not for the
    // January one. The same product therefore shows no stock on one line and 5 pieces at 6 on
    // another.
    direct(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) VALUES "
                          "('C9', 'K1', '9001', '2026-11-30 00:00:00.000', 10, 80), ('C9', 'K2', '9001', '2026-11-30 00:00:00.000', 10, 120), "
                          "('C9', 'K1', '9002', '2027-01-31 00:00:00.000', 5, 30)"));
    auto january = newBill(day(2027, 1, 15));
    line(*january, "9001", 12);
    line(*january, "9002", 7);
    ASSERT_EQ(save(*january), QString());
    auto february = newBill(day(2027, 2, 10));
    line(*february, "9002", 8);
    ASSERT_EQ(save(*february), QString());
    const QString second = text(QStringLiteral("SELECT BlNo FROM TBC041 WHERE OperationDt >= '2027-02-01'"));

    // "库存成本调整统计表" opens from its code.
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC041Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TTBC041ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(900, 700);
    form->show();
    // The spy is set up before the query starts. Its wait counts only a signal that arrives while
    // it is waiting, so the report has to finish from the event loop, within 20 seconds, for the
    // run to succeed.
    const auto run = [form] {
        QSignalSpy finished(form, &TvqReportFormExtend::reportFinished);
        form->actQueryExecute();
        return finished.wait(20000);
    };
    // Reading the lines moves the cursor of the report's result set to its end, so each call
    // starts again from the first row.
    const auto lines = [form] {
        QStringList out;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next()) {
            QStringList values;
            for (const char* f : {"BlNo", "PrdWithinNo", "AdjCostPrice", "KCNum", "FinCost", "AdjustCostLose", "CostDiff"})
                values << r.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << values.join(u'/');
        }
        return out.join(u' ');
    };
    // The totals sit in the root node of the active page, at the position the field has in
    // TotalItems. The node is looked up anew on each call and not kept from an earlier run.
    const auto total = [form](const char* field) {
        auto* root = static_cast<TGroupNode*>(form->Pages->GetActiveNode()->Root());
        return root->GetValue(form->TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
    };
    form->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 12, 31));
    ASSERT_TRUE(run());
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("PrdNm")) << "no group chosen: by product alone";
    // The same lines as the tables hold, each with the balance before its bill's month: 9001 held 20 at 10 before January,
    // 9002 nothing before January and 5 at 6 before February.
    QStringList saved;
    // The order by bill date, number and row is the order expected of the report, so the two lists
    // are compared position by position.
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT L.BlNo, L.PrdWithinNo FROM TBC042 L INNER JOIN TBC041 B ON B.BlNo = L.BlNo "
                                                           "ORDER BY B.OperationDt, L.BlNo, L.RowNo"));
    for (; !rows->Eof(); rows->Next()) saved << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed();
    QStringList listed;
    for (const QString& l : lines().split(u' ')) listed << l.section(u'/', 0, 1);
    EXPECT_EQ(listed, saved);
    const QString first = saved.first().section(u'/', 0, 0);
    // The January lines give 20 × (12 - 10) = 40 for 9001 and nothing for 9002, which had no
    // stock. The February line gives 5 × (8 - 6) = 10.
    EXPECT_EQ(lines(), QStringLiteral("%1/9001/12/20/10/40/40 %1/9002/7/0/0/0/0 %2/9002/8/5/6/10/10").arg(first, second));
    // The stock total adds the lines: 20 + 0 + 5 = 25. The gain adds up to 40 + 0 + 10 = 50.
    EXPECT_DOUBLE_EQ(total("KCNum"), 25);
    EXPECT_DOUBLE_EQ(total("AdjustCostLose"), 50);
    EXPECT_DOUBLE_EQ(total("CostDiff"), 50);

    // The conditions narrow the lines as the same condition over the tables does.
    const struct {
        const char* name;
        QDate to;
        const char* product;
        QString number;
        QString rows;
        double stock, gain;
    } cases[] = {
        {"up to January", QDate(2027, 1, 31), "", {}, QStringLiteral("WHERE B.OperationDt <= '2027-01-31'"), 20, 40},
        {"one product", QDate(2027, 12, 31), "9002", {}, QStringLiteral("WHERE L.PrdWithinNo = '9002'"), 5, 10},
        {"part of an adjustment number", QDate(2027, 12, 31), "", second.mid(2), QStringLiteral("WHERE B.BlNo = '%1'").arg(second), 5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->DateTimePickerTo->setDate(c.to);
        form->qPrd->SetValue(QString::fromLatin1(c.product));
        // The third case enters the bill number without its first two characters, so the field has
        // to match a part of the number and not only its beginning.
        form->AdjustBlNo->setText(c.number);
        ASSERT_TRUE(run());
        const QString where = QStringLiteral(" FROM TBC042 L INNER JOIN TBC041 B ON B.BlNo = L.BlNo ") + c.rows;
        EXPECT_EQ(int(lines().split(u' ', Qt::SkipEmptyParts).size()), count(QStringLiteral("SELECT COUNT(*)") + where));
        EXPECT_DOUBLE_EQ(total("KCNum"), c.stock);
        EXPECT_DOUBLE_EQ(total("AdjustCostLose"), c.gain);
    }

    // A group chosen: the company, and under it still the products.
    form->DateTimePickerTo->setDate(QDate(2027, 12, 31));
    form->qPrd->SetValue(QString());
    form->AdjustBlNo->clear();
    // The group is found by its caption, not by a fixed position. If no item had this caption
    // nothing would be selected, and the check of the field list below would fail.
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"公司") form->GroupItems.Item(i).SetSelected(true);
    ASSERT_TRUE(run());
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("ComNm,PrdNm"));
    TRecordNode* root = form->Pages->GetActiveNode()->Root();
    ASSERT_EQ(root->ChildCount(), 1);
    auto* company = dynamic_cast<TGroupNode*>(root->Child(0));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(TGroupNode::KeyText(company->Value), QStringLiteral("华东九公司"));
    // Three lines fall into two groups, because both lines of 9002 come together under one
    // product. The company's own total is still the 50 of the ungrouped report.
    EXPECT_EQ(company->ChildCount(), 2) << "one group per product";
    EXPECT_DOUBLE_EQ(company->GetValue(form->TotalItems.IndexOf(QStringLiteral("AdjustCostLose"))).toDouble(), 50);
    QFile::remove(ReportColumnCacheFile());
}

// With "调价参与成本计算" the costing takes a bill's price for the issues from
// its start (up to its end for a planned-cost bill, in its depot when it names
// one) and the average for the others; without it the bill changes nothing.
// The last issue of a stock still takes what is left, so the balances stay
// the sum of the moves.
TEST_P(CostAdjustmentTest, TheCostingTakesTheAdjustedPriceWhileTheBillIsInForceWhenTheSettingSaysSo)
{
    const struct {
        const char* means;
        bool byDepot, adjusting, plan;
        int from, until;
        const char* depot;
        std::vector<std::pair<const char*, const char*>> costs;
    } cases[] = {
        // From the 11th in K1 at 120.00: I1 3 × 120, I3 4 × 120; K2's I2 at its own average.
        {"YDJQ", true, true, false, 11, 0, "K1", {{"I1", "360.00"}, {"I2", "424.01"}, {"I3", "480.00"}}},
        {"YDJQ", true, false, false, 11, 0, "K1", {{"I1", "300.00"}, {"I2", "424.01"}, {"I3", "413.33"}}},
        // The whole company's month from the 15th: I1 at (1,000.00 + 530.01 + 230.00) / 17, then 120.00.
        {"YJQ", false, true, false, 15, 0, "", {{"I1", "310.59"}, {"I2", "480.00"}, {"I3", "480.00"}}},
        // A planned cost from the 11th to the 21st; I3 after it at what is held: (1,400.01 - 480.00) × 4 / 10.
        {"YDJQ", false, true, true, 11, 21, "", {{"I1", "360.00"}, {"I2", "480.00"}, {"I3", "368.00"}}},
    };
    // The moves are entered once and costed again in each case, so a difference between the cases
    // comes from the settings and the bill alone.
    januaryMoves();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.means) + (c.byDepot ? " by depot" : "") + (c.adjusting ? " adjusting" : "") + (c.plan ? " plan" : ""));
        direct(QStringLiteral("DELETE FROM TBC042"));
        direct(QStringLiteral("DELETE FROM TBC041"));
        // The last argument switches the setting that lets adjusted prices take part. The first
        // two cases differ in nothing else: with it I1 costs 360.00, without it 300.00.
        settings(c.means, c.byDepot, "C9", c.adjusting);
        auto form = newBill(day(2024, 1, c.from), c.depot);
        // Only the planned-cost case has an end. The others carry 0 as their until day, which is
        // never made into a date.
        if (c.plan) {
            form->BillType()->setItemIndex(1);
            type(*form, "CloseDt", Variant(day(2024, 1, c.until)));
        }
        line(*form, "9001", 120);
        ASSERT_EQ(save(*form), QString());
        // The costing runs through its dialog, as a user would start it. If it fails, the last
        // message shown is added to the test output.
        ASSERT_TRUE(costFromDialog()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
        for (const auto& [no, expected] : c.costs) EXPECT_EQ(amount(cost(no), 2), QLatin1String(expected)) << no;
        // The daily table holds a balance for several days, so only the latest one of each depot
        // and product may be added up, or the same stock would count more than once. The monthly
        // table is summed as it stands.
        const QString left = QLatin1String(c.means) == u"YJQ"
                                 ? QStringLiteral("SELECT SUM(CostSum) FROM TBC031 WHERE ComNo = 'C9'")
                                 : QStringLiteral("SELECT SUM(B.StCost) FROM TBC043 B WHERE B.ComNo = 'C9' AND B.OperationDt = (SELECT MAX(L.OperationDt) "
                                                  "FROM TBC043 L WHERE L.ComNo = B.ComNo AND L.DepotNo = B.DepotNo AND L.PrdWithinNo = B.PrdWithinNo)");
        // MIOMark gives each move its sign, so receipts and issues add up to what should remain.
        // An adjusted issue price shifts cost between the issues and the stock left, but the two
        // sums have to stay equal.
        EXPECT_EQ(amount(left), amount(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE ComNo = 'C9' AND LegNo IS NOT NULL")));
    }
}

ORVIA_BOTH_BACKENDS(CostAdjustmentTest);

} // namespace orvia::testing
