// The reports on the menu, made over the demo rows through the data server as
// a user makes them (the window opened from its menu entry, the demo's year
// typed into its date boxes, then 制表), show the rows and sums that the same
// rows give when read with SQL straight from the account set.

#include "MainWindowFixture.h"
#include "app/Registration.h"
#include "app/menus/MenuActions.h"
#include "database/schema/DemoCalendar.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

namespace orvia::testing {
namespace {

// One report: its menu code, the company the user chooses (none: the
// window's own choice), the report column summed, and the rows it stands for
// as a FROM clause over the account set's tables and views (the demo's year,
// the bill states the report counts by default). `sum` is the SQL expression
// of the column where it differs from its name.
struct HeirCase {
    const char* code;
    const char* company;
    const char* column;
    const char* from;
    const char* sum = nullptr;
};

// The days of the demo's year, as a condition on a date column: {FROM} stands
// for its first day, {UNTIL} for the first day after it.
#define IN_YEAR(col) " " col " >= '{FROM}' AND " col " < '{UNTIL}' "
// Not the payment that payments were merged into (they count, it does not).
#define NOT_MERGED(alias) " NOT (COALESCE(" alias "UniteSplitMark, '') = 'T' AND " alias "UniteSplitBlNo IS NULL) "
// Not the pieces a payment was split into (it counts, they do not).
#define NOT_SPLIT(alias) " NOT (COALESCE(" alias "UniteSplitMark, '') = 'F' AND " alias "UniteSplitBlNo IS NOT NULL) "

// The booked movement lines of 华东分公司: its opening bills' and those of its approved bills.
#define STOCK_02                                                                                                                   \
    " WHERE T.ComNo = '02' AND T.LegNo IS NOT NULL AND (T.BlKindNo = 'TBC023' OR EXISTS (SELECT 1 FROM (SELECT BlKindNo, BlNo, "     \
    "BlProcStateNo FROM TBC003 UNION ALL SELECT BlKindNo, AssembleBN, BlProcStateNo FROM TBC034 UNION ALL SELECT BlKindNo, SplitBN, " \
    "BlProcStateNo FROM TBC036) S WHERE S.BlKindNo = T.BlKindNo AND S.BlNo = T.BlNo AND S.BlProcStateNo = 'REA')) "

// An invoice of the sales that are invoiced by verification.
#define INVOICED " AND EXISTS (SELECT 1 FROM VBB006_2 W WHERE W.InvVerifyNo = I.InvVerifyNo) "

const HeirCase Cases[] = {
    // Sales.
    {"TBB001_01REPORT", "", "TxSum", "VBB001_04 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBB001REPORT", "", "TxSum1", "VBB001_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBB001_7REPORT", "", "TxSum", "VBB001_07 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBB001_05REPORT", "", "TxSum", "VBB001_02 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBB001_6REPORT", "", "FutureReturnFundSum", "VBB001_06 WHERE ReturnFundCalcDt < '{UNTIL}' AND BlProcStateNo = 'REA'"},
    // The invoice window chooses the first company by its code (华东分公司).
    {"TBB003_01REPORT", "", "MakeOutSum", "VBB003_02 WHERE" IN_YEAR("MakeOutDt") "AND ComNo = '02'"},
    {"TBB003_01REPORT", "01", "MakeOutSum", "VBB003_02 WHERE" IN_YEAR("MakeOutDt") "AND ComNo = '01'"},
    // What 总公司's sales left to invoice: a row for each party's balance before the year, one for each
    // sale and each invoice of the year; the rows' ends add up to what is left at the year's end.
    {"TBB003REPORT", "01", "EndSum",
     "(SELECT ComNo, SUM(Amount) AS Amount FROM (SELECT ComNo, SquareManTypeNo, CAUnitNo, TxSum AS Amount FROM VBB006_2 "
     "WHERE OperationDt IS NULL OR OperationDt < '{FROM}' UNION ALL SELECT V.ComNo, V.SquareManTypeNo, V.CAUnitNo, -I.MakeOutSum "
     "FROM TBB004 I INNER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo WHERE I.MakeOutDt < '{FROM}'" INVOICED ") O "
     "GROUP BY ComNo, SquareManTypeNo, CAUnitNo UNION ALL SELECT ComNo, TxSum FROM VBB006_2 WHERE" IN_YEAR("OperationDt")
     "UNION ALL SELECT V.ComNo, -I.MakeOutSum FROM TBB004 I INNER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo WHERE" IN_YEAR("I.MakeOutDt")
     INVOICED ") X WHERE ComNo = '01'",
     "Amount"},
    // Purchasing.
    {"TBA001REPORT", "", "TxSum", "VBA001_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBA004_02REPORT", "", "InvSum", "VBA004 WHERE" IN_YEAR("MakeOutDt")},
    {"TBA022REPORT", "", "RtnSum", "VBA022_1 WHERE" IN_YEAR("OperationDt")},
    {"TBA022_1REPORT", "", "RtnSum", "VBA022_2 WHERE" IN_YEAR("OperationDt")},
    {"TBA001_3REPORT", "", "TxSum", "RBA001_03 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    // Stock and inventory statistics.
    {"TBC001REPORT", "", "TxSum", "VBC001_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBC003REPORT", "", "TxSum", "VBC003_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TBC003_1REPORT", "", "Num", "VBC003_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    // The receipt and issue windows choose the first company by its code, confirmed or not.
    {"TBC013REPORT", "", "Num", "VBC013_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '02' AND BlProcStateNo IN ('REA', 'END')"},
    {"TBC015REPORT", "", "Num", "VBC015_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '02' AND BlProcStateNo IN ('REA', 'END')"},
    // The stock bills of 总公司, chosen: adjustments, transfers (confirmed), issues for use, lend-outs and
    // their returns, borrowings, receipts and issues (confirmed or not).
    {"TBC011REPORT", "01", "AdjNum", "VBC011_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo = 'REA'"},
    {"TBC007REPORT", "01", "DCNum", "VBC007_02 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo IN ('REA', 'END')"},
    {"TBC028REPORT", "01", "Num", "VBC028_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo = 'REA'"},
    {"TBC009_03REPORT", "01", "NoReturnTxSum", "VBC009_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo = 'REA'"},
    {"TBC005_03REPORT", "01", "BorrowCost", "VBC005_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlKindNo IN ('TBC005', 'TBC005_3') "
     "AND BlProcStateNo = 'REA'"},
    {"TBC013REPORT", "01", "Num", "VBC013_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo IN ('REA', 'END')"},
    {"TBC015REPORT", "01", "Num", "VBC015_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlProcStateNo IN ('REA', 'END')"},
    // The stock of 华东分公司 as its approved bills booked it in the ledger's movement lines, an
    // assembly's and a split's (numbered in columns of their own) among them; by product, and by
    // depot and product.
    {"CHTJREPORT", "02", "DepotQieCunNum", "(SELECT T.PrdWithinNo, SUM(T.MIOMark * T.Num) AS Num FROM TBC030 T" STOCK_02 "GROUP BY T.PrdWithinNo HAVING SUM(T.MIOMark * T.Num) <> 0) X",
     "Num"},
    {"TBC017_02REPORT", "02", "DepotQieCunNum",
     "(SELECT T.DepotNo, T.PrdWithinNo, SUM(T.MIOMark * T.Num) AS Num FROM TBC030 T" STOCK_02 "GROUP BY T.DepotNo, T.PrdWithinNo "
     "HAVING SUM(T.MIOMark * T.Num) <> 0) X", "Num"},
    {"TBC003_8REPORT", "", "TxSum", "VBC003_08 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    // 总公司's lend-outs, returned or not.
    {"TBC009REPORT", "01", "Num", "VBC009_01 WHERE" IN_YEAR("OperationDt") "AND ComNo = '01' AND BlKindNo IN ('TBC009', 'TBC009_3', 'TBC009_5')"},
    // Cash.
    {"TCB001_3REPORT", "", "SquareSum", "VCB001 WHERE" IN_YEAR("COALESCE(SquareDt, RecDt)")},
    // The accounts: a row for each confirmed receipt or payment of the year (a merged payment by the
    // payments merged into it, a split one by itself), one for an account that did not move but holds a balance.
    {"TCB001REPORT", "", "GathSum",
     "(SELECT M.ReceiveSum AS GathSum FROM VCB00_ALL_127 M WHERE M.AffState = 1 AND M.AccountNo IN (SELECT AccountNo FROM TAC009) AND"
     NOT_MERGED("M.") "AND" NOT_SPLIT("M.") "AND" IN_YEAR("M.SquareDt") "UNION ALL SELECT 0 FROM TAC009 A WHERE COALESCE(A.AccountStartBalance, 0) + COALESCE((SELECT "
     "SUM(COALESCE(B.ReceiveSum, 0)) - SUM(COALESCE(B.PaySum, 0)) FROM VCB00_ALL_127 B WHERE B.AccountNo = A.AccountNo AND B.AffState = 1 "
     "AND" NOT_SPLIT("B.") "AND B.SquareDt < '{FROM}'), 0) <> 0 AND NOT EXISTS (SELECT 1 FROM VCB00_ALL_127 B WHERE B.AccountNo = A.AccountNo AND "
     "B.AffState = 1 AND" NOT_SPLIT("B.") "AND" IN_YEAR("B.SquareDt") ")) X"},
    // Payments: the sums of a netting bill (TCB002_4) stay out, a merged payment counts by the payments
    // merged into it, not by itself, and a split payment by itself, not by its pieces.
    {"TCB002_3REPORT", "", "SquareSum", "TCB002 WHERE BlKindNo <> 'TCB002_4' AND" NOT_MERGED("") "AND" NOT_SPLIT("") "AND" IN_YEAR("COALESCE(SquareDt, RecDt)")},
    // Receipts and payments together, each in its own column; by department a bill apportioned over
    // departments (TCB028) gives a row for each of them.
    {"TCB001_002REPORT", "", "SquareSum1",
     "(SELECT SquareDt, NULL AS SquareSum1 FROM VCB001 UNION ALL SELECT COALESCE(SquareDt, RecDt), SquareSum FROM TCB002 "
     "WHERE BlKindNo <> 'TCB002_4' AND" NOT_MERGED("") "AND" NOT_SPLIT("") ") X WHERE" IN_YEAR("SquareDt")},
    {"TCB001_002_DEPTREPORT", "", "SquareSum",
     "(SELECT R.SquareDt, CASE WHEN S.ID IS NULL THEN R.SquareSum ELSE S.ApportSum END AS SquareSum FROM VCB001 R LEFT JOIN TCB028 S "
     "ON S.BlKindNo = R.BlKindNo AND S.BlNo = R.GathBN UNION ALL SELECT COALESCE(P.SquareDt, P.RecDt), NULL FROM TCB002 P LEFT JOIN TCB028 S "
     "ON S.BlKindNo = P.BlKindNo AND S.BlNo = P.PayBN WHERE P.BlKindNo <> 'TCB002_4' AND" NOT_MERGED("P.") "AND" NOT_SPLIT("P.") ") X WHERE" IN_YEAR("SquareDt")},
    {"TCB020REPORT", "", "ApplyPaySum", "VCB020 WHERE" IN_YEAR("PayDt")},
    // Contracts by the day they were signed: expense, purchase and sales contracts.
    {"TBC046REPORT_ZC", "", "ContractSum", "VBC046_5 WHERE" IN_YEAR("EndorseDt")},
    {"TBC046REPORT_CG", "", "ContractSum", "VBC046_4 WHERE" IN_YEAR("EndorseDt")},
    {"TBC046REPORT_XS", "", "ContractSum", "VBC046_6 WHERE" IN_YEAR("EndorseDt")},
    // Payroll: the incomes approved and the measured work.
    {"TCE001REPORT", "", "IncomeSum", "VCE002_1 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    {"TCE012REPORT", "", "Num", "VCE013_01 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    // Production: the orders by their day, their quota issues, the hours worked and the materials issued.
    {"TEB001REPORT", "", "Num", "VEB001_02 WHERE" IN_YEAR("OrderDt") "AND BlProcStateNo = 'REA'"},
    {"TEC001REPORT", "", "RationNum", "VEB002_01 WHERE" IN_YEAR("OrderDt") "AND BlProcStateNo = 'REA'"},
    {"TEB005_01REPORT", "", "WorkingProcedureNum", "VEB005_01 WHERE" IN_YEAR("CompleteTime")},
    {"TEC001_03REPORT", "", "Num", "VEC001_04 WHERE" IN_YEAR("OperationDt") "AND BlProcStateNo = 'REA'"},
    // The outside units: one row each.
    {"TAF071_R", "", "UnitCount", "TAF071", "1"},
    // Expenses.
    // The budgets in force that start and close within the year, split ones by their months.
    {"TCA002_01REPORT", "", "BudgetTatalSum", "VCA002 WHERE" IN_YEAR("BudgetStartDt") "AND" IN_YEAR("BudgetCloseDt") "AND COALESCE(ParentBudgetNo, '') = '' AND BlProcStateNo = 'REA'"},
    // Only current expenses (FYZC) by the day they arose.
    {"TCA004REPORT", "", "ExpenseSum", "vca004_BX WHERE" IN_YEAR("pDt") "AND BlProcStateNo = 'REA' AND PayoutType2 = 'FYZC'"},
};

class ReportHeirsAgreeWithSqlTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        acc = uniqueName(QStringLiteral("DEMO"));
        seed::SeedOptions options;
        options.superUserPassword = SuperUserPassword;
        options.demo = true;
        // The demo's year: the twelve months before the month the demo is written
        // for, moved with the demo to the month it is made in.
        yearStart = QDate(schema::DemoCalendar::WrittenForYear, schema::DemoCalendar::WrittenForMonth, 1)
                        .addMonths(schema::DemoCalendar::madeOn(BusinessClock::currentDate()).months() - 12);
        store->create(acc, options);
    }

    static std::map<QString, TAction*> menuEntries(TMainForm& m)
    {
        std::map<QString, TAction*> entries;
        if (TActionList* all = m.FindActionList(QStringLiteral("0")))
            for (TAction* a : all->actions()) entries.emplace(menuObjectCode(a).toUpper(), a);
        return entries;
    }


    // The demo's year into the date boxes the report shows: a range from its
    // first to its last day, a single day as its last day, a month as its last.
    void typeTheDemoYear(QWidget& report) const
    {
        const QDate first = yearStart, last = first.addYears(1).addDays(-1);
        for (QDateEdit* box : report.findChildren<QDateEdit*>()) {
            const QString name = box->objectName();
            if (name == u"DateTimePickerFrom") box->setDate(first);
            else if (name == u"DateTimePickerTo" || name == u"FromDate") box->setDate(last);
            else if (name == u"YearMonth") box->setDate(QDate(last.year(), last.month(), 1));
        }
    }

    // The case's SQL with the demo's year in its place.
    QString inTheDemoYear(const char* text) const
    {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("{FROM}"), yearStart.toString(Qt::ISODate))
            .replace(QStringLiteral("{UNTIL}"), yearStart.addYears(1).toString(Qt::ISODate));
    }

    double sqlNumber(const QString& sql) { return scalarText(acc, sql).toDouble(); }

    QDate yearStart;
};

TEST_P(ReportHeirsAgreeWithSqlTest, EveryReportShowsTheRowsAndSumsOfItsDemoRows)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QCoreApplication::processEvents();
    const std::map<QString, TAction*> entries = menuEntries(m);
    // A condition window the report opens with is taken with what it shows.
    QTimer asks;
    asks.setInterval(20);
    QObject::connect(&asks, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    for (const HeirCase& c : Cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const auto entry = entries.find(code);
        ASSERT_NE(entry, entries.end()) << "no menu entry";
        boxes.requests.clear();
        asks.start();
        TvqRootForm* before = m.GetCurrentForm();
        entry->second->Execute();
        QCoreApplication::processEvents();
        auto* report = qobject_cast<TvqReportFormExtend*>(m.GetCurrentForm());
        ASSERT_TRUE(report && report != before) << "the report did not open";
        QSignalSpy finished(report, &TvqReportFormExtend::reportFinished);
        if (report->ReportRunning()) ASSERT_TRUE(finished.wait(60000));
        typeTheDemoYear(*report);
        if (*c.company) {
            auto choosers = report->findChildren<TvqLookUpComboBox2*>(QStringLiteral("qCom"));
            choosers << report->findChildren<TvqLookUpComboBox2*>(QStringLiteral("qComNo"));
            ASSERT_FALSE(choosers.isEmpty()) << "no company to choose";
            for (TvqLookUpComboBox2* company : choosers) company->SetValue(QString::fromLatin1(c.company));
        }
        finished.clear();
        report->actQueryExecute();
        if (report->ReportRunning()) EXPECT_TRUE(finished.wait(60000)) << "the report did not finish";
        QCoreApplication::processEvents();
        asks.stop();
        EXPECT_TRUE(report->ReportMade) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.back().text.toStdString());

        const QString from = inTheDemoYear(c.from);
        const QString sum = c.sum ? QString::fromLatin1(c.sum) : QString::fromLatin1(c.column);
        const int expectedRows = int(sqlNumber(QStringLiteral("SELECT COUNT(*) FROM ") + from));
        const double expectedSum = sqlNumber(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM ").arg(sum) + from);
        // A comparison over no rows would hold for a report that shows nothing.
        EXPECT_GT(expectedRows, 0) << "the demo holds no rows for the report";

        int rows = 0;
        double total = 0;
        TDataSet& result = report->ResultDataset;
        const TField* field = result.Active() ? result.FindField(QString::fromLatin1(c.column)) : nullptr;
        if (result.Active()) {
            ASSERT_NE(field, nullptr) << "the report has no column " << c.column;
            for (result.First(); !result.Eof(); result.Next()) {
                ++rows;
                total += field->IsNull() ? 0.0 : field->AsFloat();
            }
        }
        EXPECT_EQ(rows, expectedRows);
        EXPECT_NEAR(total, expectedSum, 0.005);
        // The total row shows the same sum.
        if (const int slot = report->TotalItems.IndexOf(QString::fromLatin1(c.column)); slot >= 0 && report->Pages && rows > 0) {
            auto* root = static_cast<TGroupNode*>(report->Pages->GetActiveNode()->Root());
            EXPECT_NEAR(root->GetValue(slot).toDouble(), expectedSum, 0.005) << "the total row";
        }
        if (m.IsClosableForm(report)) report->close();
        QCoreApplication::processEvents();
    }
    m.ConfirmClose = false;
}

ORVIA_BOTH_BACKENDS(ReportHeirsAgreeWithSqlTest);

} // namespace
} // namespace orvia::testing
