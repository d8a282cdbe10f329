// Figures calculated and stored as manual report data and as statement
// figures, on both backends through the data server: every month of the
// range, departments apart, all or nothing, hand-entered months kept unless
// confirmed, error cells stored as 0 with the errors handed back.
#include "tests/formula/FormulaFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/StoredResults.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::formula;
using namespace orvia::testing;

namespace {

// Checks what is left in the tables after figures are calculated and stored. SetUp defines report
// R1 with the rows 5, RN1*2 and 1/0, so an untouched bill adds up to 5 + 10 + 0 = 15. The tests
// run CalculateAndStoreReportData or CalculateStatement over a range of dates and compare the
// result handed back with the tables, mostly through bills(). State REA marks bills stored by a
// calculation, and STA stands for those entered by hand, which need confirmReplace to be replaced.
class StoredResultsTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The name of company 02 holds a |, the sign that also joins the names of a condition, so
        // finding a company by its name would go wrong. Department 0301 lies below 03.
        run({
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司')",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('02', 'B', '分|公司')",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath) VALUES ('03', 'a', '中心', '/03/')",
                 "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath) VALUES ('0301', 'b', '市场', '/03/0301/')",
                 "INSERT INTO TAF320 (NoTableName, NoField, NameField, NoPathField) VALUES ('TAF022', 'ComNo', 'ComNm', '')",
                 "INSERT INTO TAF320 (NoTableName, NoField, NameField, NoPathField) VALUES ('TAF066', 'DeptNo', 'DeptNm', 'NoPath')",
                 "INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R1', '存数')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN1', '甲', 1, '5')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN2', '乙', 2, 'RN1*2')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R1', 'RN3', '丙', 3, '1/0')",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '本月', 'R1', 1)",
        });
        options.operatorNo = QStringLiteral("0001");
    }

    // The stored bills as "month unit state", and their lines' sums.
    QStringList bills()
    {
        QStringList out;
        // The outer join keeps a bill without lines in the list. Two bills of the same month, unit
        // and state would fall into one group, so a double bill shows as a doubled sum, not as a
        // second entry.
        auto rows = bills::openRows(*conn, QStringLiteral("SELECT M.YearMonth, M.ComNo, M.DeptNo, M.BlProcStateNo, SUM(L.Sum) FROM TAF231 M "
                                                  "LEFT OUTER JOIN TAF232 L ON L.BlNo = M.BlNo GROUP BY M.YearMonth, M.ComNo, M.DeptNo, "
                                                  "M.BlProcStateNo ORDER BY M.YearMonth, M.ComNo, M.DeptNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1 %2%3 %4 %5")
                       .arg(rows->Fields(0).AsDateTime().toQDateTime().date().toString(QStringLiteral("yyyy-MM")),
                            rows->Fields(1).IsNull() ? QStringLiteral("-") : rows->Fields(1).AsString(),
                            rows->Fields(2).IsNull() ? QStringLiteral("/-") : u'/' + rows->Fields(2).AsString(), rows->Fields(3).AsString(),
                            rows->Fields(4).AsCurrency().toString());
        return out;
    }

    StoreOptions options;
};

TEST_P(StoredResultsTest, EveryMonthOfTheRangeIsStoredPerCompanyWithErrorCellsAsZero)
{
    // The range starts on 20 January and ends on 5 March, yet each month it touches is stored: 3
    // months × 2 companies = 6 bills, with 3 lines each 18 lines, and one error per bill.
    const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01", "02"}, QDate(2008, 1, 20), QDate(2008, 3, 5),
                                                      RunMode::Companies, options);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(r.months, 3);
    EXPECT_EQ(r.bills, 6);
    // RN1 5 + RN2 10 + RN3 (1/0) stored as 0, in every month of both companies (a name with "|" is found by its code).
    const QStringList expected = {"2008-01 01/- REA 15", "2008-01 02/- REA 15", "2008-02 01/- REA 15",
                                  "2008-02 02/- REA 15", "2008-03 01/- REA 15", "2008-03 02/- REA 15"};
    EXPECT_EQ(bills(), expected);
    EXPECT_EQ(count(QStringLiteral("TAF232")), 18);
    EXPECT_EQ(r.errors.size(), 6u);
    EXPECT_EQ(r.errors.front().row, QStringLiteral("RN3"));

    // Stored again: the same months replaced, not added.
    EXPECT_TRUE(CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01", "02"}, QDate(2008, 1, 1), QDate(2008, 3, 31),
                                            RunMode::Companies, options).stored);
    // No confirmReplace is set in these options: bills in state REA are replaced without anyone
    // being asked.
    EXPECT_EQ(bills(), expected);
    EXPECT_EQ(count(QStringLiteral("TAF232")), 18);
}

TEST_P(StoredResultsTest, EachBillHoldsTheFiguresOfItsOwnMonthAndCompany)
{
    // Figures entered by hand that differ by company and month, stored again as calculated.
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'DNP16' WHERE ReportProjNo = 'RN1'"));
    // Writes six bills in state STA with one line each: 100, 200 and 300 for company 01, ten times
    // as much for 02.
    for (int m = 1; m <= 3; ++m)
        for (const auto& [company, figure] : {std::pair{"01", 100}, {"02", 1000}}) {
            const QString bill = QStringLiteral("H%1-%2").arg(QLatin1String(company)).arg(m);
            direct(QStringLiteral("INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth, BlProcStateNo) VALUES ('%1', 'R1', '%2', '2008-0%3-01 00:00:00.000', 'STA')")
                       .arg(bill, QLatin1String(company)).arg(m));
            direct(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('%1', 'RN1', 'COL1', %2)").arg(bill).arg(figure * m));
        }
    // Needed because the bills above are in state STA and would otherwise be kept.
    options.confirmReplace = [](const QStringList&) { return true; };
    // DNP16 reads the very figures that this run replaces, so they must be read before they are
    // deleted. Company 01 in February: RN1 is 200, RN2 is 400 and RN3 is 0, together 600. A mix-up
    // of months or companies would change a sum.
    const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01", "02"}, QDate(2008, 1, 1), QDate(2008, 3, 31),
                                                      RunMode::Companies, options);
    ASSERT_TRUE(r.stored);
    // RN1 as entered, RN2 twice it, RN3 (1/0) 0.
    EXPECT_EQ(bills(), (QStringList{"2008-01 01/- REA 300", "2008-01 02/- REA 3000", "2008-02 01/- REA 600", "2008-02 02/- REA 6000",
                                    "2008-03 01/- REA 900", "2008-03 02/- REA 9000"}));
    // Six bills of three lines; the six lines entered by hand are gone, or there would be 24.
    EXPECT_EQ(count(QStringLiteral("TAF232")), 18);
}

TEST_P(StoredResultsTest, ABillOfMoreCellsThanOneStatementTakesStoresEveryLine)
{
    // 3 items × 41 columns: the lines of one bill go out in several statements.
    for (int c = 2; c <= 41; ++c)
        direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) "
                              "VALUES ('COL%1', '列%1', 'R1', %1, 'COL1*%1')").arg(c));
    // Gives RN3 a value other than 0, so that no line adds nothing and a lost one changes the
    // total as well as the count.
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = '1' WHERE ReportProjNo = 'RN3'"));
    const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01"}, QDate(2008, 1, 1), QDate(2008, 1, 1),
                                                      RunMode::Companies, options);
    ASSERT_TRUE(r.stored);
    EXPECT_EQ(count(QStringLiteral("TAF232")), 123);
    // The last item in the last column, 1 × 41, would be missing if the final statement were not
    // sent.
    auto last = bills::openRows(*conn, QStringLiteral("SELECT L.Sum FROM TAF232 L WHERE L.ReportProjNo = 'RN3' AND L.ReportColumnNo = 'COL41'"));
    ASSERT_FALSE(last->Eof());
    EXPECT_EQ(last->Fields(0).AsCurrency().toString(), QStringLiteral("41"));
    // (5 + 10 + 1) × (1 + 2 + … + 41)
    EXPECT_EQ(bills(), (QStringList{"2008-01 01/- REA 13776"}));
}

TEST_P(StoredResultsTest, TwoDepartmentsOfOneMonthAreStoredWithoutACompany)
{
    // Department 0301 lies below 03, and still each gets a bill of its own with its own 15. The
    // company stays NULL, shown as "-".
    const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"03", "0301"}, QDate(2008, 2, 1), QDate(2008, 2, 29),
                                                      RunMode::Departments, options);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(bills(), (QStringList{"2008-02 -/03 REA 15", "2008-02 -/0301 REA 15"}));
}

TEST_P(StoredResultsTest, AFailureInTheSecondMonthLeavesEverythingAsItWas)
{
    ASSERT_TRUE(CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01"}, QDate(2008, 1, 1), QDate(2008, 1, 31), RunMode::Companies,
                                            options).stored);
    // With each of the three lines set to 1, a January that was calculated again would show 15 and
    // not 3, so the comparison can tell the two apart.
    direct(QStringLiteral("UPDATE TAF232 SET Sum = 1"));
    const QStringList before = bills();
    StoreOptions failing = options;
    // Throws for February only, so that January, the month before it in the same run, has to be
    // taken back too.
    failing.beforeMonth = [](const QDate& m) {
        if (m.month() == 2) throw Exception(QStringLiteral("第二个月失败"));
    };
    EXPECT_THROW(CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01"}, QDate(2008, 1, 1), QDate(2008, 3, 31), RunMode::Companies,
                                             failing),
                 Exception);
    EXPECT_EQ(bills(), before);
    // Guards the comparison above: two empty lists would be equal as well.
    EXPECT_EQ(before, (QStringList{"2008-01 01/- REA 3"}));
}

TEST_P(StoredResultsTest, AHandEnteredMonthIsReplacedOnlyWhenConfirmedAndTheOthersAreStored)
{
    direct(QStringLiteral("INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth, BlProcStateNo) VALUES ('H1', 'R1', '01', '2008-02-01 00:00:00.000', 'STA')"));
    direct(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('H1', 'RN1', 'COL1', 777)"));
    QStringList asked;
    // The refusal must come first: once the answer is yes, bill H1 is replaced and there is no
    // hand-entered month left to ask about.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        StoreOptions o = options;
        o.confirmReplace = [&](const QStringList& entered) {
            asked = entered;
            return yes;
        };
        const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01"}, QDate(2008, 1, 1), QDate(2008, 2, 29),
                                                          RunMode::Companies, o);
        EXPECT_EQ(asked, (QStringList{"2008-02 总公司"}));
        EXPECT_TRUE(r.stored);
        // Counts only bills that were written: a refused February leaves 1, and the month is named
        // in kept instead.
        EXPECT_EQ(r.bills, yes ? 2 : 1);
        EXPECT_EQ(r.kept, yes ? QStringList() : QStringList{"2008-02 总公司"});
        const QStringList kept = {"2008-01 01/- REA 15", "2008-02 01/- STA 777"}, replaced = {"2008-01 01/- REA 15", "2008-02 01/- REA 15"};
        EXPECT_EQ(bills(), yes ? replaced : kept);
    }
    // Without anyone to ask, nothing entered by hand is replaced, and the stored months beside it are.
    direct(QStringLiteral("UPDATE TAF231 SET BlProcStateNo = 'STA' WHERE YearMonth >= '2008-02-01 00:00:00.000'"));
    // These options have no confirmReplace, which counts as a refusal: February keeps state STA
    // and its 15, and only January is written.
    const StoreResult r = CalculateAndStoreReportData(*conn, QStringLiteral("R1"), {"01"}, QDate(2008, 1, 1), QDate(2008, 2, 29),
                                                      RunMode::Companies, options);
    EXPECT_EQ(r.bills, 1);
    EXPECT_EQ(bills(), (QStringList{"2008-01 01/- REA 15", "2008-02 01/- STA 15"}));
}

TEST_P(StoredResultsTest, StatementFiguresPerMonthAndTheTemplateInForce)
{
    // T3 has no end and T0 no start. A2 reads A1 through COL1, the one column of a template's
    // items, so A1 is 100 and A2 is 200.
    run({
             // A chain of templates: each ended the month before the next one starts, the last one open.
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StartDt, EndDt) VALUES ('T1', '甲表', 7, '2007-01-01 00:00:00.000', "
             "'2008-05-31 00:00:00.000')",
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StartDt, EndDt) VALUES ('T2', '乙表', 7, '2008-06-15 00:00:00.000', "
             "'2008-06-30 00:00:00.000')",
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StartDt) VALUES ('T3', '丙表', 7, '2008-07-01 00:00:00.000')",
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, EndDt) VALUES ('T0', '旧表', 7, '2006-12-31 00:00:00.000')",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ListSn) VALUES ('T1', 'A1', '现金', 1)",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ListSn) VALUES ('T1', 'A2', '合计', 2)",
             "INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('A1', '100')",
             "INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('A2', 'CELL[A1|COL1]*2')",
    });
    const struct {
        QDate date;
        const char* found;
    } dates[] = {{QDate(2008, 6, 1), "T2"}, {QDate(2008, 5, 31), "T1"}, {QDate(2009, 1, 1), "T3"}, {QDate(1950, 1, 1), "T0"}};
    // The first of June finds T2 although it starts on the 15th, and 31 May still belongs to T1. A
    // date in 1950 falls to T0, which has no start, and one in 2009 to T3, which has no end.
    for (const auto& d : dates) EXPECT_EQ(FindStatementTemplate(*conn, 7, d.date), QString::fromLatin1(d.found)) << d.found;
    // Report object 8 has no template, which gives an empty number and not an exception.
    EXPECT_EQ(FindStatementTemplate(*conn, 8, QDate(2008, 6, 1)), QString());

    // From 10 January to 10 February two months are touched, each stored in full: one row in
    // TAC070 per month, with a line in TAC071 for A1 and one for A2.
    const StoreResult r = CalculateStatement(*conn, QStringLiteral("T1"), QStringLiteral("01"), QDate(2008, 1, 10), QDate(2008, 2, 10), true, options);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(count(QStringLiteral("TAC070")), 2);
    auto lines = bills::openRows(*conn, QStringLiteral("SELECT H.YearMonth, L.ReportProjNo, L.Sum FROM TAC071 L INNER JOIN TAC070 H ON "
                                               "H.FinanceDataID = L.FinanceDataID ORDER BY H.YearMonth, L.ReportProjNo"));
    QStringList got;
    for (lines->First(); !lines->Eof(); lines->Next())
        got << lines->Fields(0).AsDateTime().toQDateTime().date().toString(QStringLiteral("MM")) + u' ' + lines->Fields(1).AsString() + u' '
                   + lines->Fields(2).AsCurrency().toString();
    EXPECT_EQ(got, (QStringList{"01 A1 100", "01 A2 200", "02 A1 100", "02 A2 200"}));
    // Again: replaced.
    CalculateStatement(*conn, QStringLiteral("T1"), QStringLiteral("01"), QDate(2008, 1, 1), QDate(2008, 2, 1), false, options);
    // Still two months with two lines each, so the second run has not added to the first.
    EXPECT_EQ(count(QStringLiteral("TAC070")), 2);
    EXPECT_EQ(count(QStringLiteral("TAC071")), 4);
}

ORVIA_BOTH_BACKENDS(StoredResultsTest);

} // namespace
