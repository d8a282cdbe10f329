// The demo's stock keeper (仓管员) with his own rights, over the data server:
// he finds his reports under "库存报表" in the menu, opens them as the menu
// does and runs them over the demo's bills, their rows as the bill tables
// and the stock moves hold them.

#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TReportCountStockForm_Ex.h"
#include "modules/inventory-reports/statistics/TStockDiffReportForm.h"
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"
#include "modules/inventory-reports/statistics/TReportTBC009_3Form.h"
#include "modules/inventory-reports/statistics/TReportTBC005_3Form.h"
#include "modules/inventory-reports/statistics/TReportTBC013_3Form.h"
#include "modules/inventory-reports/statistics/TTBC003_07ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC009ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC013_4ReportFrom.h"
#include "modules/inventory-reports/statistics/TTBC017_02ReportFormEx.h"
#include "modules/lending/LendingModule.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"

#include <QFile>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using namespace orvia::modules::inventory_reports;

// Opens the stock keeper's reports one after another over a seeded demo account set and checks
// each against sums and counts read straight from the bill tables. The set-up registers the
// modules and seeds the data; the test then logs in, makes each form through report(), sets its
// days and runs it with runStatistics. Results are shared between the steps: the stock balances
// stay open to be compared with the depot report, the lend-out lines with the monthly report, and
// a company read from one form goes into later checks. So the reports run in the order written,
// and no earlier form may be run again with other conditions in between.
class StockKeeperReportsDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, not from
        // this one. Without the check the seeding below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Registration comes before any report is asked for, since report() finds the form's class
        // by its code through GetBillClass.
        registerInventoryReportsModule();
        modules::lending::registerLendingModule();
        // Test mode and a name with the process number are set before the cache file's path is
        // first asked for, so that runs side by side do not share saved column layouts. Removing
        // the file then makes each test start from the forms' own columns.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("stock-keeper-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        seed::seedDemo(*db);
        // The demo's companies opened their business before their first stock move (the companies' opening window sets it).
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '%1'").arg(storedDay(DateTime::fromQDate(QDate(2000, 1, 1)))));
    }
    void TearDown() override
    {
        // Removing a file that was never written only returns false, so this needs no check for a
        // test that ended early.
        QFile::remove(ReportColumnCacheFile());
        DemoOperatorTest::TearDown();
    }
    // The report codes of the "库存报表" entries whose objects are his, in menu order.
    QStringList hisStockReports()
    {
        QStringList out;
        // The object number is cast to text because the menu entry holds its mark as text. The
        // inner join drops entries whose mark is no report's object.
        auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, R.ReportKindNo FROM TAF227 E INNER JOIN TAF226 C ON "
                                                                  "C.CatalogNo = E.CatalogNo INNER JOIN TAS051 R ON CAST(R.ObjectNo AS VARCHAR(20)) = "
                                                                  "E.SysObjectMark WHERE C.CatalogName = '库存报表' ORDER BY E.ListSn"));
        // Rights are looked up for the login in dm at this moment, so logInAs must come first. An
        // entry without a row for that login in TAQ001 is left out.
        for (; !entries->Eof(); entries->Next())
            if (count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2")
                          .arg(dm->LoginInfo.LoginID)
                          .arg(entries->Fields(0).AsString().trimmed().toInt())) > 0)
                out << entries->Fields(1).AsString().trimmed();
        return out;
    }
    // The report of the code made as the menu makes it: on its object, with his rights there, shown.
    template <class Form>
    std::unique_ptr<Form> report(const char* code)
    {
        // count() hands back the query's single number, which is an object number here and not a
        // count of rows.
        const int object = count(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = '%1'").arg(QLatin1String(code)));
        // The code must belong to a registered class. newInstance needs an invokable constructor
        // that takes a parent widget, and gives null when none matches.
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(code))->newInstance(Q_ARG(QWidget*, nullptr)));
        // For a moment both pointers hold the same object. If it is of another class the cast
        // gives null and the first pointer deletes it; if the cast succeeds, release() leaves the
        // form as the only owner, so it is deleted once.
        std::unique_ptr<Form> form(qobject_cast<Form*>(made.get()));
        if (!form) return {};
        made.release();
        // The data module goes in before Initialize, and the rights and the object number before
        // SetPope and the first show. The rights come from the current login's permission on this
        // report's object, so a form made before a change of login would keep the old ones.
        form->setDataModule(dm.get());
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(object));
        form->ObjectNo = object;
        form->SetPope();
        form->resize(1100, 700);
        form->show();
        return form;
    }
    // A SUM over no rows is null in SQL and reads as 0 here, like a report without rows.
    double number(const QString& sql) { return scalar(sql).toDoubleOr(0); }
};

TEST_P(StockKeeperReportsDemoTest, TheKeeperRunsHisStockReportsFromTheMenuOverTheDemosBills)
{
    // The login precedes the list of reports, which is read for whoever is logged in.
    logInAs(seed::seeded::StockOperatorLoginId);
    const QStringList his = hisStockReports();
    // Each code only has to be present; the order and further entries do not matter. Eleven of
    // these sixteen reports are also run below, the other five are checked for their menu entry
    // alone.
    for (const char* code : {"TBC013Report", "TBC015Report", "TBC011Report", "TBC007Report", "TBC028Report", "CHTJReport", "KCCYReport",
                             "TBC009_03Report", "TBC017_02Report", "TBC017_03Report", "TBC005_03Report", "TBC009Report", "TBC013_04Report",
                             "TBC013_03Report", "TBC017_01Report", "TBC003_07Report"})
        EXPECT_TRUE(his.contains(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(his.contains(QStringLiteral("TBC001Report"))) << "the purchase statistics are the buyer's";
    const QDate today = BusinessClock::currentDate();

    // 存货统计报表 at today: every company's depot stock as the stock moves booked it, the lent goods as the lend-outs hold them.
    auto balances = report<TReportCountStockForm_Ex>("CHTJReport");
    ASSERT_TRUE(balances);
    balances->DateTimePickerTo->setDate(today);
    balances->IncludeNRea->setChecked(true);
    ASSERT_TRUE(runStatistics(*balances)) << lastBox().toStdString();
    // The upper bound is the start of tomorrow and excluded, so all of today counts: with today
    // the 10th, a move at 17:30 on the 10th is before the 11th and is taken.
    const QString dayAfter = storedDay(DateTime::fromQDate(today.addDays(1)));
    EXPECT_GT(balances->ResultDataset.RecordCount(), 0);
    // The mark gives each move its sign, so the sum is a balance: 10 with mark 1 and 4 with mark
    // -1 leave 6.
    EXPECT_NEAR(statisticsTotal(*balances, "DepotQieCunNum"),
                number(QStringLiteral("SELECT SUM(MIOMark * Num) FROM TBC030 WHERE LegNo IS NOT NULL AND OperationDt < '%1'").arg(dayAfter)), 0.0001);
    // Money may differ by about one hundredth for rounding, where quantities have to agree to
    // 0.0001.
    EXPECT_NEAR(statisticsTotal(*balances, "DepotQieCunSum"),
                number(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE LegNo IS NOT NULL AND OperationDt < '%1'").arg(dayAfter)), 0.011);
    // Lines of the first kind add and those of the second take away: 5 in the one and 2 in the
    // other leave 3 still lent. Bills in state MAK do not count, and COALESCE turns a sum over no
    // lines into 0.
    const QString lent = QStringLiteral("SELECT COALESCE(SUM(CASE WHEN M.BlKindNo = '%2' THEN L.Num ELSE -L.Num END), 0) FROM TBC010 L INNER JOIN TBC009 M "
                                        "ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.BlKindNo IN ('%2', '%3') AND M.BlProcStateNo <> 'MAK' "
                                        "AND M.OperationDt < '%1'");
    EXPECT_NEAR(statisticsTotal(*balances, "ExteriorLenOutNum"), number(lent.arg(dayAfter, QStringLiteral("TBC009"), QStringLiteral("TBC009_2"))), 0.0001);
    EXPECT_NEAR(statisticsTotal(*balances, "EntrailsLenOutNum"), number(lent.arg(dayAfter, QStringLiteral("TBC009_3"), QStringLiteral("TBC009_4"))), 0.0001);
    // The whole stock is the depots' stock plus what is lent out, less what is borrowed in: 10 in
    // the depots, 3 and 1 lent and 2 borrowed make 12. All the terms are the report's own totals,
    // and the link and borrowed columns are checked only through this sum.
    EXPECT_NEAR(statisticsTotal(*balances, "QieCunNum"), statisticsTotal(*balances, "DepotQieCunNum") + statisticsTotal(*balances, "ExteriorLenOutNum") +
                                                             statisticsTotal(*balances, "EntrailsLenOutNum") + statisticsTotal(*balances, "LinkLenOutNum") -
                                                             statisticsTotal(*balances, "LenInNum"),
                0.0001);

    // 库存差异统计表 over the demo's days: each row a booked bill's line or a stock-in or -out its keeper has not confirmed.
    auto differences = report<TStockDiffReportForm>("KCCYReport");
    ASSERT_TRUE(differences);
    differences->DateTimePickerFrom->setDate(today.addYears(-3));
    differences->DateTimePickerTo->setDate(today);
    ASSERT_TRUE(runStatistics(*differences)) << lastBox().toStdString();
    // With no rows the loop below would pass without checking anything.
    EXPECT_GT(differences->ResultDataset.RecordCount(), 0);
    TDataSet& rows = differences->ResultDataset;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString kind = rows.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // Stock-ins and stock-outs are looked up in their own bill table, which is named like
        // their kind, so the kind goes into the query as the table name. Rows of other kinds must
        // have a line in StockLedger.
        const bool stockBill = kind == u"TBC013" || kind == u"TBC015";
        EXPECT_EQ(count(stockBill ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BlNo = '%2' AND BlProcStateNo NOT IN ('END', 'MAK')").arg(kind, no)
                                  : QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = '%1' AND BlNo = '%2'").arg(kind, no)) > 0,
                  true)
            << kind.toStdString() << ' ' << no.toStdString();
    }

    // 仓库存货统计表 at today: the depots' stock as the stock moves booked it, per depot.
    auto depots = report<TTBC017_02ReportFormEx>("TBC017_02Report");
    ASSERT_TRUE(depots);
    // Ticked as in the stock balances above, so that both reports count the same moves and their
    // totals can be compared.
    depots->IncludeNRea->setChecked(true);
    depots->CheckIsZero->setChecked(true);
    ASSERT_TRUE(runStatistics(*depots)) << lastBox().toStdString();
    EXPECT_NEAR(statisticsTotal(*depots, "DepotQieCunNum"), statisticsTotal(*balances, "DepotQieCunNum"), 0.0001);

    // 借出报表 over the demo's days: every lend-out line of the company shown first.
    auto lending = report<TReportTBC009_3Form>("TBC009_03Report");
    ASSERT_TRUE(lending);
    // The count below has no condition on the day, so these three years must hold all the
    // lend-outs of the company. A demo bill dated outside them would break the equality.
    lending->DateTimePickerFrom->setDate(today.addYears(-3));
    lending->DateTimePickerTo->setDate(today);
    // The company is the one the form chose on opening; the test sets none and puts this value
    // into its own count.
    const QString lender = lending->qCom->Value().trimmed();
    ASSERT_TRUE(runStatistics(*lending)) << lastBox().toStdString();
    // TBC009_2 and TBC009_4, which were taken off the lent goods above, are no lend-outs and stay
    // out of the count.
    EXPECT_EQ(lending->ResultDataset.RecordCount(),
              count(QStringLiteral("SELECT COUNT(*) FROM TBC010 L INNER JOIN TBC009 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.ComNo = '%1' "
                                   "AND M.BlKindNo IN ('TBC009', 'TBC009_3', 'TBC009_5')")
                        .arg(lender)));

    // 借入报表 over the demo's days: every borrow-in line of the company shown first.
    auto borrowing = report<TReportTBC005_3Form>("TBC005_03Report");
    ASSERT_TRUE(borrowing);
    borrowing->DateTimePickerFrom->setDate(today.addYears(-3));
    borrowing->DateTimePickerTo->setDate(today);
    const QString borrower = borrowing->qCom->Value().trimmed();
    ASSERT_TRUE(runStatistics(*borrowing)) << lastBox().toStdString();
    // Both borrow-in kinds count, whatever the state of their bills.
    EXPECT_EQ(borrowing->ResultDataset.RecordCount(),
              count(QStringLiteral("SELECT COUNT(*) FROM TBC006 L INNER JOIN TBC005 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.ComNo = '%1' "
                                   "AND M.BlKindNo IN ('TBC005', 'TBC005_3')")
                        .arg(borrower)));

    // 借出报表 by month: the same lend-out lines, and what is still out of them.
    auto monthly = report<TTBC009ReportFormEx>("TBC009Report");
    ASSERT_TRUE(monthly);
    monthly->DateTimePickerFrom->setDate(today.addYears(-3));
    monthly->DateTimePickerTo->setDate(today);
    // Set by hand to the company of the lend-out report, because the next two checks compare this
    // report with that one's result and not with the tables.
    monthly->qCom->SetValue(lender);
    ASSERT_TRUE(runStatistics(*monthly)) << lastBox().toStdString();
    EXPECT_EQ(monthly->ResultDataset.RecordCount(), lending->ResultDataset.RecordCount());
    EXPECT_NEAR(statisticsTotal(*monthly, "NoReturnNum"), statisticsTotal(*lending, "NoReturnNum"), 0.0001);

    // 入库质检报表 over the demo's days: every stock-in line of the company, the exempt ones included.
    auto inspection = report<TTBC013_4ReportFrom>("TBC013_04Report");
    ASSERT_TRUE(inspection);
    // Two begin days are moved back, the bill's and the inspection's; the end days stay as the
    // form opened with them.
    inspection->DateTimePickerFrom->setDate(today.addYears(-3));
    inspection->ExaQualityTimeFrom->setDate(today.addYears(-3));
    const QString inspected = inspection->qCom->Value().trimmed();
    ASSERT_TRUE(runStatistics(*inspection)) << lastBox().toStdString();
    // A line whose product is missing or has no check mark counts without an inspection time. A
    // marked product's line needs a time on or after the begin day, so one not yet inspected has a
    // null time and drops out.
    EXPECT_EQ(inspection->ResultDataset.RecordCount(),
              count(QStringLiteral("SELECT COUNT(*) FROM TBC014 L INNER JOIN TBC013 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                   "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE M.ComNo = '%1' AND M.BlProcStateNo IN ('REA', 'END') "
                                   "AND (COALESCE(P.CheckMark, 0) = 0 OR L.ExaQualityTime >= '%2')")
                        .arg(inspected, storedDay(DateTime::fromQDate(today.addYears(-3))))));

    // 商品入库统计表 and 商品出库统计表 over the demo's days: every stock-in and stock-out line of the company shown first.
    for (const auto& [code, master, lines] : {std::tuple{"TBC013Report", "TBC013", "TBC014"}, {"TBC015Report", "TBC015", "TBC016"}}) {
        // Names the report in a failure, since the same checks run for both codes.
        SCOPED_TRACE(code);
        auto stockBills = report<TStockInOutReportForm>(code);
        ASSERT_TRUE(stockBills);
        stockBills->DateTimePickerFrom->setDate(today.addYears(-3));
        stockBills->DateTimePickerTo->setDate(today);
        const QString company = stockBills->qCom->Value().trimmed();
        // The company goes into the condition of the count below, so a form that opens without one
        // ends the test here.
        ASSERT_FALSE(company.isEmpty());
        ASSERT_TRUE(runStatistics(*stockBills)) << lastBox().toStdString();
        EXPECT_EQ(stockBills->ResultDataset.RecordCount(),
                  count(QStringLiteral("SELECT COUNT(*) FROM %1 L INNER JOIN %2 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE M.ComNo = '%3'")
                            .arg(QLatin1String(lines), QLatin1String(master), company)));
        EXPECT_GT(stockBills->ResultDataset.RecordCount(), 0);
    }

    // 仓库商品结存表 over the demo's days: every stock-in and stock-out line of the company shown first, in less out the balance left.
    auto depotBalances = report<modules::inventory_reports::TReportTBC013_3Form>("TBC013_03Report");
    ASSERT_TRUE(depotBalances);
    depotBalances->DateTimePickerFrom->setDate(today.addYears(-3));
    depotBalances->DateTimePickerTo->setDate(today);
    const QString keeper = depotBalances->qCom->Value().trimmed();
    ASSERT_TRUE(runStatistics(*depotBalances)) << lastBox().toStdString();
    // Only bills in the states REA and END count, so a bill still being made moves neither side.
    const QString linesOf = QStringLiteral("SELECT COALESCE(SUM(L.Num), 0) FROM %1 L INNER JOIN %2 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                           "WHERE M.ComNo = '%3' AND M.BlProcStateNo IN ('REA', 'END')");
    const double in = number(linesOf.arg(QStringLiteral("TBC014"), QStringLiteral("TBC013"), keeper)),
                 out = number(linesOf.arg(QStringLiteral("TBC016"), QStringLiteral("TBC015"), keeper));
    // If nothing had moved, the three comparisons below would all hold as 0 against 0.
    EXPECT_GT(in + out, 0);
    EXPECT_NEAR(statisticsTotal(*depotBalances, "InDepotNum"), in, 0.0001);
    EXPECT_NEAR(statisticsTotal(*depotBalances, "OutDepotNum"), out, 0.0001);
    // In less out is the balance only because the days begin before the demo's first move. A later
    // begin day would bring an opening balance into this total.
    EXPECT_NEAR(statisticsTotal(*depotBalances, "JieCunNum"), in - out, 0.0001);

    // 采购资金占用表 of his company over the same days: its products' rows only, each group's days its capital-days over its capital.
    auto capital = report<modules::inventory_reports::TTBC003_07ReportForm>("TBC003_07Report");
    ASSERT_TRUE(capital);
    capital->DateTimePickerFrom->setDate(today.addYears(-3));
    capital->DateTimePickerTo->setDate(today);
    // Nothing sets the company here: this form has to open with the same one as the depot
    // balances.
    EXPECT_EQ(capital->qCom->Value().trimmed(), keeper);
    ASSERT_TRUE(runStatistics(*capital)) << lastBox().toStdString();
    TDataSet& capitalRows = capital->ResultDataset;
    EXPECT_GT(capitalRows.RecordCount(), 0);
    for (capitalRows.First(); !capitalRows.Eof(); capitalRows.Next()) EXPECT_EQ(capitalRows.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), keeper);
    // Days cannot be added up, so the total has to be weighted by capital: 100 for 10 days and 300
    // for 20 days give 7000 over 400, which is 17.5 and not 30. Without capital there is nothing
    // to divide by and the check is left out.
    if (const double sum = statisticsTotal(*capital, "Sum"); sum != 0)
        EXPECT_NEAR(statisticsTotal(*capital, "DATENum"), statisticsTotal(*capital, "ContriAmass") / sum, 0.0001);
}

} // namespace

// A TEST_P runs only once it is instantiated; this line does it for the two database backends.
ORVIA_BOTH_BACKENDS(StockKeeperReportsDemoTest);

} // namespace orvia::testing
