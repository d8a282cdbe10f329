// "商品出库统计表" and "商品领用统计表" over stock-outs of a delivery and
// requisitions saved through their forms (one stock-out confirmed on the
// server, one waiting), their lines and sums against the bill tables.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/stock-out/StockOutFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/ReportColumnCache.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "framework/controls/TSelectItems.h"
#include "framework/data/bills/BillSql.h"
#include "modules/inventory-reports/statistics/TReportTBC013_3Form.h"
#include "modules/inventory-reports/statistics/TTBC017_01ReportFormEx.h"
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/inventory-reports/statistics/TTBC028ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC028_02ReportForm.h"
#include "platform/core/BusinessClock.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TStockInOutReportForm;
using modules::inventory_reports::TTBC028ReportForm;

// Saves stock-outs, requisitions, receipts and orders with known quantities and checks five stock
// reports against them, by exact rows and by totals. Bills come either from their own forms or
// straight from SQL where only their figures matter. Each test makes its bills first, then opens
// the report, sets conditions and runs it with runStatistics, which refills the form's
// ResultDataset; the helpers turn those rows, and the rows of the bill tables, into text that can
// be compared. Conditions stay on the form from one run to the next, so a test resets what the
// following step must not inherit.
class StockOutStatisticsTest : public StockOutTest {
protected:
    void SetUp() override
    {
        StockOutTest::SetUp();
        // A skip or a fatal failure in the base ends only the base's set-up, so it is asked for
        // here before more is built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        QStandardPaths::setTestModeEnabled(true);
        // The process number keeps the column cache of parallel runs apart. It is set before the
        // file's path is asked for in the next line.
        QCoreApplication::setApplicationName(QStringLiteral("stock-out-statistics-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        StockOutTest::TearDown();
    }
    // "bill/product/quantity" of the rows, in order.
    static QStringList linesOf(TDataSet& r)
    {
        // Report rows and table rows both pass through here, so a quantity is written alike on
        // both sides: 4.0 becomes "4" in each. The walk starts at the first row and leaves the
        // dataset at its end.
        QStringList out;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               QString::number(r.FieldByName(QStringLiteral("Num")).AsFloat())}
                       .join(u'/');
        return out;
    }
    // A requisition of the product from K9, saved through its form.
    void requisition(const char* product, double num, const char* contract = "")
    {
        auto form = make<RequisitionForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", "K9"}})
            type(*form, f, QString::fromLatin1(v));
        // Typed only when given, so that a requisition without a contract leaves the field
        // untouched.
        if (*contract) type(*form, "ContractNo", QString::fromUtf8(contract));
        // The answers are queued before the line and the save, so that a box shown by either finds
        // one waiting.
        boxes.answers = {IDOK, IDOK, IDOK};
        line(*form, product, {{"Num", Variant(num)}});
        // An empty text from save() means the bill was saved; otherwise the failure shows what it
        // returned.
        EXPECT_EQ(save(*form), QString());
    }
    QStringList linesWhere(const char* master, const char* lines, const QString& where)
    {
        // The condition may use M for the bill and L for its line. Rows are ordered by day, bill
        // and row, and the callers compare lists in order, so the report has to list its lines in
        // this order too.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, L.PrdWithinNo, L.Num FROM %1 L INNER JOIN %2 M ON M.BlKindNo = L.BlKindNo "
                                                               "AND M.BlNo = L.BlNo WHERE %3 ORDER BY M.OperationDt, M.BlNo, L.RowNo")
                                                    .arg(QLatin1String(lines), QLatin1String(master), where));
        return linesOf(*rows);
    }
};

TEST_P(StockOutStatisticsTest, TheStockOutReportCountsTheSavedLinesInTheStatesTheConfirmationChoiceNames)
{
    auto first = stockOut(4);
    ASSERT_EQ(save(*first), QString());
    // The number is read before the second stock-out is saved, as lastStockOut() would then give
    // the other bill.
    const QString confirmed = lastStockOut();
    ASSERT_EQ(affirmOnServer({confirmed}, true), QString());
    auto second = stockOut(2);
    ASSERT_EQ(save(*second), QString());
    // Saving the second stock-out must leave the first one confirmed, or the cases below would
    // count other bills than they name.
    ASSERT_EQ(state(confirmed), QStringLiteral("END"));

    // The returned pointer owns the window and the cast one only borrows it, so "opened" has to
    // live to the end of the test.
    auto opened = openStatistics<TStockInOutReportForm>(*dm, "TBC015Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TStockInOutReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品出库统计表"));
    // One stock-out of 4 is confirmed and one of 2 is waiting: no condition gives 4 + 2 = 6, END
    // alone 4 and REA alone 2.
    const struct {
        int choice;
        const char* where;
        double sum;
    } cases[] = {{0, "1=1", 6}, {1, "M.BlProcStateNo = 'END'", 4}, {2, "M.BlProcStateNo = 'REA'", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        form->GroupAffim->setItemIndex(c.choice);
        ASSERT_TRUE(runStatistics(*form));
        // The rows are compared as well as the sum, because a wrong set of lines could still add
        // up to the right quantity.
        EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC015", "TBC016", QString::fromLatin1(c.where)));
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), c.sum);
    }
    // The delivery it was made from is the source kind asked for.
    form->GroupAffim->setItemIndex(0);
    // Both stock-outs come from a delivery, so this condition must keep all 6; the choice of
    // confirmation was put back to the first entry for it.
    form->ShiftToBlKindNo->SetValue(QStringLiteral("TBC003"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 6);
}

TEST_P(StockOutStatisticsTest, TheRequisitionReportSumsTheRequisitionsLinesAndTheirConditionsNarrowThem)
{
    requisition("9001", 3);
    // The contract number holds a percent sign and a quote on purpose: the one is a wildcard in
    // LIKE, the other ends a text in SQL.
    requisition("9001", 1, "HT-50%'A");

    auto opened = openStatistics<TTBC028ReportForm>(*dm, "TBC028Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTBC028ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    // The column has its type on opening, before any query has run.
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("CostSum")).DataType(), ftFloat);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC028", "TBC029", QStringLiteral("1=1")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 4);
    // Both requisitions are of one product at the same cost: 3 and 1 pieces at 8.85 make 35.4.
    EXPECT_NEAR(statisticsTotal(*form, "CostSum"), 4 * 8.85, 1e-6);

    // A typed contract number matches as text: its quote and "%" too, and nothing else. The requisitions are charged.
    const struct {
        // "50%'" is part of one contract number only, so it finds the requisition of 1. "%%" as
        // plain text is in neither number and finds nothing, while as a wildcard it would have
        // matched HT-50%'A. For the charge, entry 0 sets no condition, 1 keeps both requisitions
        // (4) and 2 keeps none.
        const char* name;
        const char* contract;
        int charge;
        double sum;
    } cases[] = {{"part of the number", "50%'", 0, 1}, {"a % alone is no wildcard", "%%", 0, 0}, {"not charged", "", 2, 0}, {"charged", "", 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets both conditions, so nothing is left over from the case before.
        form->QContratNo->setText(QString::fromUtf8(c.contract));
        form->QChargeMark->setItemIndex(c.charge);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), c.sum);
    }
}

TEST_P(StockOutStatisticsTest, TheAuxiliaryMaterialReportListsOnlyTheMarkedProductsRequisitions)
{
    // Gives 9002 a stock of its own in K9, 10 pieces at 5 for 50 in all, for its requisition to
    // draw on.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('C9', 'K9', '9002', 10, 50, 5)"));
    // Every product is set, not just 9001, so no other product keeps a mark from the fixture's
    // data.
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = CASE WHEN PrdWithinNo = '9001' THEN 1 ELSE 0 END"));
    requisition("9001", 2);
    requisition("9002", 3);
    auto opened = openStatistics<modules::inventory_reports::TTBC028_02ReportForm>(*dm, "TBC028_02Report", BusinessClock::currentDate());
    auto* form = qobject_cast<modules::inventory_reports::TTBC028_02ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(runStatistics(*form));
    // The 3 pieces of 9002 were requisitioned in the same way and differ only in the mark, so a
    // total of 5 would mean that the mark was not looked at.
    EXPECT_EQ(linesOf(form->ResultDataset), linesWhere("TBC028", "TBC029", QStringLiteral("L.PrdWithinNo = '9001'")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 2);
    // Asked for the other product by name, still nothing of it.
    form->qPrd->SetValue(QStringLiteral("9002"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

TEST_P(StockOutStatisticsTest, TheDepotBalanceReportRunsTheBalanceThroughTheLinesAndAGroupKeepsItsLastBalance)
{
    // The report is later opened for today alone, so a move 40 days back lies before its days and
    // can only appear in an opening balance.
    const QDate today = BusinessClock::currentDate(), earlier = today.addDays(-40);
    // 6 of 9001 and 4 of 9002 taken in 40 days ago out of a receipt and confirmed; 4 of 9001 issued and confirmed today, 2 issued and waiting.
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC013_9', 'RK', '普通入库', 'TBC013', 1)"));
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                          "SquareManTypeNo, BlProcStateNo, BlActStateNo, OperationTypeNo) VALUES ('TBC001', 'JH9', '%1', '%1', 'C9', "
                          "'D9', 'E9', 'S1', 'K9', 'E9', 'WLDW', 'REA', 'Active', NULL)")
               .arg(storedDay(DateTime::fromQDate(earlier))));
    // The row marks 1 and 2 are what the stock-in's lines below refer to. Of 9001, 6 of the 10 are
    // taken in; of 9002, all 4.
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) VALUES "
                          "('TBC001', 'JH9', 1, 1, '9001', '71', 10, 0), ('TBC001', 'JH9', 2, 2, '9002', '71', 4, 0)"));
    {
        auto in = make<modules::stock_receipts::TTBC013Form>(1000, 700);
        ASSERT_TRUE(in->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*in);
        // Typed after typeOrder, so that the earlier day is the last one entered.
        type(*in, "OperationDt", Variant(DateTime::fromQDate(earlier)));
        type(*in, "DepotNo", QStringLiteral("K9"));
        type(*in, "ShiftToBlKindNo", QStringLiteral("TBC001"));
        type(*in, "ShiftToBN", QStringLiteral("JH9"));
        for (const auto& [row, product, num] : {std::tuple{1, "9001", 6}, {2, "9002", 4}}) {
            // Each line is appended, filled and posted before the next; its kind, number and row
            // mark tie it to the receipt's line.
            in->datasetDetail.Append();
            type(in->datasetDetail, "ShiftToBlKindNo", QStringLiteral("TBC001"));
            type(in->datasetDetail, "ShiftToBN", QStringLiteral("JH9"));
            type(in->datasetDetail, "ShiftToBlRowMark", Variant(row));
            type(in->datasetDetail, "PrdWithinNo", QString::fromLatin1(product));
            type(in->datasetDetail, "Num", Variant(num));
            in->datasetDetail.Post();
        }
        ASSERT_EQ(post(*in), QString());
        // The stock-in just saved is read back as the highest number in its table.
        const QString stockIn = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC013"));
        // The confirmation runs inside an operation that names its bill. The commit comes after
        // the call, so it is not reached if the procedure throws.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), 2440, {stockIn}));
        bills::callProcedure(dm->DBConn, QStringLiteral("AffirmStockBills;1"), {{QStringLiteral("@BlNoList"), stockIn}, {QStringLiteral("@Affirm"), 1}});
        scope.commit();
    }
    auto first = stockOut(4);
    ASSERT_EQ(save(*first), QString());
    const QString confirmed = lastStockOut();
    ASSERT_EQ(affirmOnServer({confirmed}, true), QString());
    auto second = stockOut(2);
    ASSERT_EQ(save(*second), QString());
    // Both numbers are kept because the expected rows below name the bills.
    const QString waiting = lastStockOut();

    auto opened = openStatistics<modules::inventory_reports::TReportTBC013_3Form>(*dm, "TBC013_03Report", today);
    auto* form = qobject_cast<modules::inventory_reports::TReportTBC013_3Form*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("仓库商品结存表"));
    // The first show lays out the typed columns without rows.
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    for (const char* f : {"InDepotNum", "OutDepotNum", "JieCunNum"}) EXPECT_EQ(form->ResultDataset.FieldByName(QString::fromLatin1(f)).DataType(), ftFloat) << f;
    // The product stays chosen.
    const TSelectItem* product = form->GroupItems.FindByName(QStringLiteral("PrdNm"));
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->Selected());
    EXPECT_TRUE(product->Fixed);

    // Writes a row as bill, in/out/balance and order field. An opening row has no bill number, so
    // its text begins with a blank.
    const auto rows = [&] {
        QStringList out;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringLiteral("%1 %2/%3/%4 %5").arg(r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                                                       QString::number(r.FieldByName(QStringLiteral("InDepotNum")).AsFloat()),
                                                       QString::number(r.FieldByName(QStringLiteral("OutDepotNum")).AsFloat()),
                                                       QString::number(r.FieldByName(QStringLiteral("JieCunNum")).AsFloat()),
                                                       r.FieldByName(QStringLiteral("OrderField")).AsString());
        return out;
    };
    // What the choice of confirmation counts: the opening row of the earlier stock-in, then each line with the balance after it;
    // 9002, which nothing moved in the days, has its opening row alone.
    const struct {
        // For 9001 the balance runs 6, then 6 - 4 = 2, then 2 - 2 = 0 with the waiting stock-out,
        // which the second choice leaves out. The last figure of a row is its order field: 1 for
        // an opening row with lines after it, 2 for a line, 6 for an opening row that stands
        // alone.
        int choice;
        QStringList rows;
        double out, balance;
    } cases[] = {
        {0, {QStringLiteral(" 0/0/6 1"), confirmed + QStringLiteral(" 0/4/2 2"), waiting + QStringLiteral(" 0/2/0 2"), QStringLiteral(" 0/0/4 6")}, 6, 4},
        {1, {QStringLiteral(" 0/0/6 1"), confirmed + QStringLiteral(" 0/4/2 2"), QStringLiteral(" 0/0/4 6")}, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        form->GroupAffim->setItemIndex(c.choice);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(rows(), c.rows);
        // The stock-in of 40 days ago shows only in the opening balances, never as a quantity
        // taken in.
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "InDepotNum"), 0);
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "OutDepotNum"), c.out);
        // The balance of the whole is the products' balances after their last lines, never a sum of a product's balances.
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "JieCunNum"), c.balance);
    }

    // By day: a day sums its quantities and keeps the balances after its last lines.
    form->GroupAffim->setItemIndex(0);
    TSelectItem* days = form->GroupItems.FindByName(QStringLiteral("OperationDtE_D_Nm"));
    ASSERT_NE(days, nullptr);
    days->SetPeriodChecked(4, true);
    days->SetSelected(true);
    ASSERT_TRUE(runStatistics(*form));
    QStringList dayTotals;
    // The groups of the first level under the root are the days; a child that is no group gives
    // null and is passed over.
    auto* root = static_cast<TGroupNode*>(form->Pages->GetActiveNode()->Root());
    // A group holds its totals by position, so the field name is first turned into its index among
    // the total items.
    const auto value = [&form](TGroupNode& g, const char* f) { return QString::number(g.GetValue(form->TotalItems.IndexOf(QString::fromLatin1(f))).toDouble()); };
    for (int i = 0; i < root->ChildCount(); ++i)
        if (TGroupNode* day = root->Child(i)->AsGroup()) dayTotals << value(*day, "OutDepotNum") + u'/' + value(*day, "JieCunNum");
    // Sorted because the test is about the days' figures and not about the order in which they are
    // listed.
    dayTotals.sort();
    // The opening rows form a group of their own with nothing out and 6 + 4 = 10 left. Today has 4
    // + 2 = 6 out and keeps 9001's last balance of 0 instead of 2 + 0.
    EXPECT_EQ(dayTotals, (QStringList{QStringLiteral("0/10"), QStringLiteral("6/0")}));
    // Taken off again, so that the following steps run without the grouping by day.
    days->SetSelected(false);

    // "只显示有出入库的商品" hides what nothing moved in the days, without a new query.
    form->CheckOnlyShowInOut->click();
    // 9002 had no line in the days and is hidden with its 4, and 9001 ends at 0, so the balance
    // drops to 0 while the 6 issued stay. The second click brings the 4 back.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "JieCunNum"), 0);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "OutDepotNum"), 6);
    form->CheckOnlyShowInOut->click();
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "JieCunNum"), 4);
    // Days after every move: the balances the confirmed lines left, as opening rows.
    form->GroupAffim->setItemIndex(1);
    // With only confirmed bills counted, 9001 opens at 6 - 4 = 2, as the waiting 2 are not taken
    // off. Neither product has a line on that day, so both rows carry the 6 of an opening row
    // alone.
    form->DateTimePickerFrom->setDate(today.addDays(1));
    form->DateTimePickerTo->setDate(today.addDays(1));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral(" 0/0/2 6"), QStringLiteral(" 0/0/4 6")}));

    // "显示结存" unticked hides the balance column, and the box follows the grid after the next query.
    form->CheckBoxJC->click();
    // Looks a column up by field name whatever its case; a field without a column counts as not
    // shown.
    const auto shown = [&form](const char* field) {
        TDBGridColumns& columns = form->ReportList->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return columns[i].Visible();
        return false;
    };
    EXPECT_FALSE(shown("JieCunNum"));
    EXPECT_TRUE(shown("InDepotNum"));
    // The query runs again to show that it does not bring the hidden column back or tick the box.
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_FALSE(form->CheckBoxJC->isChecked());

    // A begin day after the end day runs nothing.
    form->DateTimePickerFrom->setDate(today);
    form->DateTimePickerTo->setDate(today.addDays(-1));
    // Called directly, because the run is meant to be refused and the message is what counts.
    form->actQueryExecute();
    // Asserted first, since last() may not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

TEST_P(StockOutStatisticsTest, TheEstimatedStockSetsTheDepotStockAgainstWhatIsStillToComeAndGoWithAColumnPerOrderState)
{
    const QString today = storedDay(BusinessClock::today());
    // The order states: the last of the table is never offered.
    direct(QStringLiteral("DELETE FROM TAF110"));
    direct(QStringLiteral("INSERT INTO TAF110 (OrderStateNo, OrderStateCode, OrderStateName, OrderNo, ListSn, StopUseState) VALUES "
                          "('1', 'XD', '已下单', 1, 1, 1), ('2', 'FH', '已发货', 2, 2, 1), ('4', 'YS', '已验收', 4, 4, 1)"));
    // An approved purchase order of 5 of 9001, 1 received; a receipt of 7 still being made; sales orders of 3 (not approved) and 2 (approved).
    direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TBA001', 'CG9', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'REA', 'Active')").arg(today));
    // Of the 5 ordered, 1 is already turned into a receipt, which leaves 4 to come.
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnNum) VALUES "
                          "('TBA001', 'CG9', 1, 1, '9001', '71', 5, 1)"));
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                          "SquareManTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBC001', 'JH8', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'K9', 'E9', "
                          "'WLDW', 'MAK', 'Active')").arg(today));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) VALUES "
                          "('TBC001', 'JH8', 1, 1, '9001', '71', 7, 0)"));
    // The state decides the column of a sales order: the 3 in MAK count as not approved, the 2 in
    // REA as approved.
    for (const auto& [no, state, num] : {std::tuple{"DD9", "MAK", 3}, {"DD8", "REA", 2}}) {
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBB001', '%2', '%1', '%1', 'C9', 'D9', 'E9', 'S1', '%3', 'Active')")
                   .arg(today, QLatin1String(no), QLatin1String(state)));
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum, AddupTurnNum) VALUES "
                              "('TBB001', '%1', 1, 1, '9001', '71', %2, 0)")
                   .arg(QLatin1String(no)).arg(num));
    }
    // The order was placed, then shipped: its current state.
    direct(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateDt, OrderStateNo, NowStateMark) VALUES "
                          "('CG9', 1, 1, '%1', '1', 0), ('CG9', 2, 2, '%1', '2', 1)").arg(today));

    // Opened by its code and without any days, since this report sets the stock as it is now
    // against the open bills.
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC017_01Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TTBC017_01ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("预估存量统计表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("CaleNum")).DataType(), ftFloat);
    // The form may work with a column per order state or without them; the checks at the end
    // follow whichever it is.
    const bool statesInUse = !form->OrderStates().empty();

    ASSERT_TRUE(runStatistics(*form));
    TDataSet& r = form->ResultDataset;
    // Locate also moves to the row found, and the figures below are read from that row.
    ASSERT_TRUE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    QStringList figures;
    for (const char* f : {"SepDepotStNum", "TBC001UnREA", "TBC003UnREA", "TBB002UnREANum", "TBB002REANum", "TBB002Num", "StateNoTotal", "StateNo1",
                          "StateNo2", "CaleNum"})
        figures << QStringLiteral("%1=%2").arg(QLatin1String(f), QString::number(r.FieldByName(QString::fromLatin1(f)).AsFloat()));
    // In: the depot's 10, the receipt's 7 and the order's 4 not yet received; out: the sales orders' 5.
    EXPECT_EQ(figures.join(u' '), QStringLiteral("SepDepotStNum=10 TBC001UnREA=7 TBC003UnREA=0 TBB002UnREANum=3 TBB002REANum=2 TBB002Num=5 "
                                                 "StateNoTotal=4 StateNo1=0 StateNo2=4 CaleNum=16"));
    // The total over all rows is 9001's own figure, so no other product adds to it.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "CaleNum"), 16);
    // Grouped by the product class, the same figures.
    TSelectItem* classes = form->GroupItems.FindByName(QStringLiteral("ClsName"));
    ASSERT_NE(classes, nullptr);
    // Grouping must not count a product twice, so the total has to stay at 16; it is taken off
    // again before the columns are checked.
    classes->SetSelected(true);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "CaleNum"), 16);
    classes->SetSelected(false);
    // Titles and visibility are read from the dataset behind the grid, the figures above from the
    // result itself.
    TDataSet& g = form->GridConnect;
    if (statesInUse) {
        // Under the orders' title when the grid groups the order columns.
        EXPECT_TRUE(g.FieldByName(QStringLiteral("StateNo2")).DisplayLabel().endsWith(QStringLiteral("已发货"))) << g.FieldByName(QStringLiteral("StateNo2")).DisplayLabel().toStdString();
        EXPECT_TRUE(g.FieldByName(QStringLiteral("StateNo2")).Visible());
        // The last state of the table is not offered.
        EXPECT_FALSE(g.FieldByName(QStringLiteral("StateNo4")).Visible());
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "StateNo2"), 4);
        // A state added to the table is a column at the next query, under its name.
        direct(QStringLiteral("INSERT INTO TAF110 (OrderStateNo, OrderStateCode, OrderStateName, OrderNo, ListSn, StopUseState) VALUES "
                              "('35', 'BG', '已报关', 9, 9, 1)"));
        ASSERT_TRUE(runStatistics(*form));
        // Asserted before the new column is used: the field has to appear in the result through
        // the query alone, without the form being opened again.
        ASSERT_NE(r.FindField(QStringLiteral("StateNo35")), nullptr);
        // Under the orders' title when the grid groups the order columns.
        EXPECT_TRUE(g.FieldByName(QStringLiteral("StateNo35")).DisplayLabel().endsWith(QStringLiteral("已报关"))) << g.FieldByName(QStringLiteral("StateNo35")).DisplayLabel().toStdString();
        EXPECT_TRUE(g.FieldByName(QStringLiteral("StateNo35")).Visible());
        // The new state must be among the total items too, or its column would have no sum.
        EXPECT_GE(form->TotalItems.IndexOf(QStringLiteral("StateNo35")), 0);
    } else {
        // Without state columns the open orders stand in one column under a single title.
        EXPECT_EQ(g.FieldByName(QStringLiteral("StateNoTotal")).DisplayLabel(), QStringLiteral("采购订单量"));
        EXPECT_FALSE(g.FieldByName(QStringLiteral("StateNo2")).Visible());
    }
    // Another product's figures are not this one's.
    form->qPrd->SetValue(QStringLiteral("9002"));
    // The product's condition has to hold for every part of the report, as a receipt or an order
    // of 9001 let through would bring its row back.
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_FALSE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
}

} // namespace

// Runs all five tests on both backends, so the reports' queries have to give the same rows on
// each.
ORVIA_BOTH_BACKENDS(StockOutStatisticsTest);

} // namespace orvia::testing
