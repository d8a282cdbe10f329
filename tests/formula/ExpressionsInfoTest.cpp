// The statement formulas' catalogue and calculator, and the formula editors'
// catalogue, over the demo rows on both backends through the data server:
// stored and display forms both ways, expansion with its cycles, the
// calculator's operands once per period, canonical calls valued, the weighted
// average, user-report display text to stored text and the view items.
#include "tests/formula/FormulaFixture.h"

#include "database/schema/DeclaredRows.h"
#include "domain/reports/ReportTerms.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "framework/data/formula/ExpressionsInfo.h"
#include "framework/data/formula/ReportSetExpressionsInfo.h"
#include "framework/reports/user/ReportCalculate.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::formula;
using namespace orvia::testing;

namespace {

// Adds the rows that the tests share. The formulas form a small graph: E3230 reads DNP02 for
// subject 6602, E3231 doubles E3230, and E3232 and E3233 refer to each other. In report R3234,
// RN3235 is E3230+100, RN3236 doubles RN3235, RN3237 calls the balance function, and X3238 has a
// number without the usual prefix. Changing one of these formulas changes the expected texts and
// figures in several tests.
class ExpressionsInfoTest : public FormulaTest {
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // With no row installed the set-up ends here, before the inserts below.
        ASSERT_GT(schema::installDeclaredRows(*db, {&schema::declarations::reportsDeclaration()}, true), 0);
        // Two single quotes in a row are SQL for one, so RN3237 stores DPN11('6601'). RN3239
        // belongs to YS001 rather than R3234 and has a blank inside its name, for the test of
        // user-report text.
        run({
            "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('01', 'A', '总公司', 1)",
            // The demo's own DPN11 reads the debit amount; these cases name it the balance function.
            "DELETE FROM TAF224 WHERE GetDataProcNo = 'DPN11'",
            "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DPN11', '科目余额', 'GetLedgerAmount', 1)",
            "INSERT INTO TAF223 (ExpressionsNo, ExpressionsName, ExpressionsType, GetDataProcNo, RelevancySubjectList) "
            "VALUES ('E3230', '管理支出', 0, 'DNP02', '6602')",
            "INSERT INTO TAF223 (ExpressionsNo, ExpressionsName, ExpressionsType, PrimalExpressions) VALUES ('E3231', '双倍支出', 1, 'E3230*2')",
            "INSERT INTO TAF223 (ExpressionsNo, ExpressionsName, ExpressionsType, PrimalExpressions) VALUES ('E3232', '甲环', 1, 'E3233+1')",
            "INSERT INTO TAF223 (ExpressionsNo, ExpressionsName, ExpressionsType, PrimalExpressions) VALUES ('E3233', '乙环', 1, 'E3232+1')",
            "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('R3234', '测试表', '0')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R3234', 'RN3235', '收入', 1, 'E3230+100')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R3234', 'RN3236', '加倍', 2, 'CELL[RN3235|COL1]*2')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R3234', 'RN3237', '余额', 3, 'DPN11(''6601'')')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('R3234', 'X3238', '杂项', 4, '1')",
            "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, ProjExpressions) VALUES ('YS001', 'RN3239', '其他 费用', 9, '')",
        });
    }
};

// Exposes the calculator's cache to show that the first value of a key stays.
class ExposedCache : public TReportExpressionsInfo {
public:
    using TReportExpressionsInfo::TReportExpressionsInfo;
    using TReportExpressionsInfo::FindExpansion;
    using TReportExpressionsInfo::StoreExpansion;
};

// The two directions are checked apart because they are not exact inverses: JQ|RN3235 and
// 测试表('收入,加权平均') mean the same, but the way back writes JQ|CELL[RN3235|COL1].
TEST_P(ExpressionsInfoTest, StoredAndDisplayFormsTurnIntoEachOther)
{
    TExpressionsInfo info(*conn);
    // With subjects false, the subject list is replaced by one fixed word, while an empty list
    // still shows as ''. Full-width signs and blanks come out as plain operators.
    const struct {
        const char* stored;
        bool subjects;
        const char* shown;
    } toDisplay[] = {
        {"DNP02[SubjectNo=6601,660201]+E3230", true, "科目发生额('6601销售费用,660201办公费')+管理支出"},
        {"DNP02[SubjectNo=6601]", false, "科目发生额('隐藏科目')"},
        {"DNP02[SubjectNo=]", false, "科目发生额('')"},
        {"DPN11[SubjectNo=JD|6601]", true, "科目余额('6601销售费用|借贷')"},
        {"JQ|RN3235*2", true, "测试表('收入,加权平均')*2"},
        {"JQ|CELL[RN3235|COL1]", true, "测试表('收入')"},
        {"（E3230 ＋ 1）／ 2", true, "(管理支出+1)/2"},
        {"X3238", true, ""},  // no RN or RM: not an item, nor anything else
        {"E9999+1", true, ""},
    };
    for (const auto& c : toDisplay)
        EXPECT_EQ(info.StoredToDisplay(QString::fromUtf8(c.stored), c.subjects), QString::fromUtf8(c.shown)) << c.stored;

    // One unknown subject, 9999, empties the whole result. Expand() is more lenient and drops such
    // an entry, as the next test shows.
    const struct {
        const char* shown;
        const char* stored;
    } toStored[] = {
        {"科目发生额('6601销售费用,660201办公费')+管理支出", "DNP02[SubjectNo=6601,660201]+E3230"},
        {"测试表('收入,加权平均')*2", "JQ|CELL[RN3235|COL1]*2"},
        {"科目余额('6601销售费用|借贷')", "DPN11[SubjectNo=JD|6601]"},
        {"科目发生额('6601销售费用,9999无此科目')", ""},
        {"12.5-管理支出", "12.5-E3230"},
    };
    for (const auto& c : toStored) EXPECT_EQ(info.DisplayToStored({}, QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored)) << c.shown;
}

TEST_P(ExpressionsInfoTest, ExpansionFollowsItemsAndExpressionsAndStopsAtItselfAndAtCycles)
{
    TExpressionsInfo info(*conn);
    // RN3236 is RN3235 times 2 and RN3235 is E3230+100, so the inner item becomes (E3230+100) and
    // the outer one ((E3230+100)*2). E3230 stays a name, since it is a basic expression with no
    // formula to open.
    EXPECT_EQ(info.Expand(QStringLiteral("CELL[RN3236|COL1]+1"), {}), QStringLiteral("((E3230+100)*2)+1"));
    // An expression of type 1 opens with 0+ before its bracketed formula, unlike a report item.
    EXPECT_EQ(info.Expand(QStringLiteral("E3231"), {}), QStringLiteral("(0+(E3230*2))"));
    // The second argument is an expression that the formula may not reach. E3231 contains E3230,
    // so the answer is empty.
    EXPECT_TRUE(info.Expand(QStringLiteral("E3231"), QStringLiteral("E3230")).isEmpty());
    // The call of an item's own balance is rewritten to the item, and the canonical form keeps known entries only.
    EXPECT_EQ(info.Expand(QStringLiteral("CELL[RN3237|COL1]"), {}), QStringLiteral("(DPN11[SubjectNo=RN3237])"));
    // The entry D|9999 goes as a whole because 9999 is not a known subject, and the quoted form
    // becomes the bracketed one.
    EXPECT_EQ(info.Expand(QStringLiteral("DPN11('JD|6601,D|9999')"), {}), QStringLiteral("DPN11[SubjectNo=JD|6601]"));
    EXPECT_EQ(info.Expand(QStringLiteral("DNP02[SubjectNo=6601,9999]"), {}), QStringLiteral("DNP02[SubjectNo=6601]"));
    // A cycle among extended expressions answers empty and names its chain.
    EXPECT_TRUE(info.Expand(QStringLiteral("E3232"), {}).isEmpty());
    // The chain starts and ends with the same expression, so the message shows where the circle
    // closes.
    EXPECT_EQ(info.LastError, QStringLiteral("公式循环引用：E3232 → E3233 → E3232"));
    EXPECT_TRUE(info.Expand(QStringLiteral("1+"), {}).isEmpty());
    EXPECT_TRUE(info.ToPostfix(QStringLiteral("1,2")).isEmpty());
    EXPECT_TRUE(info.ToPostfix(QStringLiteral("1@2")).isEmpty());
    EXPECT_EQ(info.EvaluateInfix(QStringLiteral("(1+2)*3")).toCurrency().toString(), QStringLiteral("9"));
    // The division by zero takes the value from the whole formula; the 7 is not returned alone.
    EXPECT_TRUE(info.EvaluateInfix(QStringLiteral("1/0+7")).isEmpty());

    ExposedCache cache(*conn);
    cache.StoreExpansion(QStringLiteral("e1"), QStringLiteral("first"));
    // Keys ignore case, so this is a second store under the key of the first, and the earlier text
    // stays.
    cache.StoreExpansion(QStringLiteral("E1"), QStringLiteral("second"));
    EXPECT_EQ(cache.FindExpansion(QStringLiteral("E1")), QStringLiteral("first"));
    // Turning the cache off also hides what it already holds, so the entry found a moment ago is
    // no longer returned.
    cache.CacheDisabled = true;
    EXPECT_TRUE(cache.FindExpansion(QStringLiteral("E1")).isEmpty());
}

TEST_P(ExpressionsInfoTest, TheCalculatorValuesEachOperandOncePerPeriodAndReadsBothFormsOfACall)
{
    // ProcedureCalls counts the requests for data, and the test follows it from 0 to 3 to tell a
    // reused operand from a new one.
    TReportCalculate calc(*conn);
    calc.PeriodFrom = QDate(2026, 1, 1);
    calc.PeriodTo = QDate(2026, 2, 28);
    calc.Prepare({});
    // The period covers January and February but the column only January, so the figures below are
    // January's alone.
    calc.ColumnFrom = QDate(2026, 1, 1);
    calc.ColumnTo = QDate(2026, 1, 31);
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("1+2*3"))->toString(), QStringLiteral("7"));
    EXPECT_EQ(calc.ProcedureCalls, 0);
    // 6602 takes in 660201 and 660202: 2800 + 5600 in January.
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("DNP02[SubjectNo=6602]"))->toString(), QStringLiteral("8400"));
    // The quoted form is the same operand: asked for once.
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("DNP02('6602')/2"))->toString(), QStringLiteral("4200"));
    // The bracketed call and the quoted one share an operand, so two formulas cost one request.
    EXPECT_EQ(calc.ProcedureCalls, 1);
    // The basic expression of two cells of one column is asked for once; another condition asks again.
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("E3230"))->toString(), QStringLiteral("8400"));
    // RN3235 is E3230+100, hence 8400 + 100. E3230 has its value from the formula before, so the
    // two formulas together add one request. That one is needed although E3230 also reads 6602
    // through DNP02, because a named expression is an operand apart from the direct call.
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("CELL[RN3235|COL1]"))->toString(), QStringLiteral("8500"));
    EXPECT_EQ(calc.ProcedureCalls, 2);
    ReportTerms other;
    other.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {QStringLiteral("02")}});
    calc.Condition = other.Text();
    // Company 02 has no amounts here, and that counts as a value of 0. The condition is part of
    // what identifies an operand, or the 8400 from before would come back.
    EXPECT_EQ(calc.CalculateFormula(QStringLiteral("E3230"))->toString(), QStringLiteral("0"));
    EXPECT_EQ(calc.ProcedureCalls, 3);
    // Without this the condition for company 02 would stay in force for the rest of the test.
    calc.Condition.clear();
    // A name the catalogue does not hold leaves the formula without a value, not 0.
    EXPECT_FALSE(calc.CalculateFormula(QStringLiteral("ZZZ9+1")));

    // The rows behind a cell of one call; none behind two.
    TDataOrigin one{QStringLiteral("RN1"), 1, {}, {}, QStringLiteral("DNP02[SubjectNo=6602]"), 0, {}};
    // February is asked for although the column is still set to January: the dates passed in
    // decide which rows are opened.
    auto rows = calc.OpenSource(one, DateTime::fromQDate(QDate(2026, 2, 1)), DateTime::fromQDate(QDate(2026, 2, 28)));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 2);
    TDataOrigin two = one;
    two.OriginText = QStringLiteral("DNP02[SubjectNo=6602]+DNP02[SubjectNo=6601]");
    EXPECT_FALSE(calc.OpenSource(two, DateTime::fromQDate(QDate(2026, 2, 1)), DateTime::fromQDate(QDate(2026, 2, 28))));
}

// A report's month column ends at the first moment of the next month: a voucher of that first day belongs to
// the next column only.
TEST_P(ExpressionsInfoTest, AMonthColumnLeavesTheNextMonthsFirstDayToTheNextColumn)
{
    // The voucher is dated at midnight on 1 February, exactly where the January column ends. Its
    // two lines of 1000 have opposite orientations, and only 660201 lies under subject 6602, so
    // one of them counts.
    run({
        "INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherTypeNo, VoucherSn, RecManNo) "
        "VALUES (3119, '01', '2026-02-01 00:00:00.000', '记', 10, '0001')",
        "INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES (3119, 1, 1, '费用报销', '660201', 1, 1000)",
        "INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES (3119, 2, 2, '费用报销', '1002', -1, 1000)",
    });
    TReportCalculate calc(*conn);
    calc.PeriodFrom = QDate(2026, 1, 1);
    calc.PeriodTo = QDate(2026, 2, 28);
    calc.Prepare({});
    const TDataOrigin origin{QStringLiteral("RN1"), 1, {}, {}, QStringLiteral("DNP02[SubjectNo=6602]"), 0, {}};
    // The end of one column and the start of the next are the same moment, so the calculator has
    // to treat the end as excluded or the voucher would count twice.
    const auto at = [](int month) { return DateTime::fromQDate(QDate(2026, month, 1)); };
    // January keeps the 8400 that it has without the voucher, and the 7600 of February includes
    // its 1000.
    EXPECT_EQ(calc.Calculate(origin, at(1), at(2), 0).toString(), QStringLiteral("8400"));
    EXPECT_EQ(calc.Calculate(origin, at(2), at(3), 0).toString(), QStringLiteral("7600"));
}

TEST_P(ExpressionsInfoTest, TheWeightedAverageWeighsEachChangeByTheMonthsStillToCome)
{
    // RN3235 stands at 100 for December, 160 for January and 201 for February. March gets no row
    // because a column reads the month before it.
    run({
        "INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (1, 'R3234', '01', '2025-12-01 00:00:00.000')",
        "INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (2, 'R3234', '01', '2026-01-01 00:00:00.000')",
        "INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (3, 'R3234', '01', '2026-02-01 00:00:00.000')",
        "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (1, 'RN3235', 100)",
        "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (2, 'RN3235', 160)",
        "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3, 'RN3235', 201)",
        "INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('01', 2026, 3)",
    });
    // In the first case the changes are 160 - 100 = 60 and 201 - 160 = 41, so the sum is 100 + 60
    // + 20.5 = 180.5.
    const struct {
        QDate from, to;
        const char* value;
    } cases[] = {
        // December, January, February: 100 + 60 x 2/2 + 41 x 1/2.
        {QDate(2026, 1, 1), QDate(2026, 3, 31), "180.5"},
        // One month: that month's figure.
        {QDate(2026, 2, 1), QDate(2026, 2, 28), "160"},
    };
    for (const auto& c : cases) {
        TReportCalculate calc(*conn);
        calc.SetFinanceMode(true);
        calc.CompanyList = {QStringLiteral("01")};
        calc.PeriodFrom = c.from;
        calc.PeriodTo = c.to;
        calc.Prepare(QStringLiteral("R3234"));
        // The column is the last month of the period: March in the first case, February in the
        // second.
        calc.ColumnFrom = QDate(c.to.year(), c.to.month(), 1);
        calc.ColumnTo = c.to;
        EXPECT_EQ(calc.CalculateFormula(QStringLiteral("JQ|RN3235"))->toString(), QString::fromLatin1(c.value)) << c.from.toString().toStdString();
        // Without a prefix the item is its figure of the month before.
        EXPECT_EQ(calc.CalculateFormula(QStringLiteral("CELL[RN3235|COL1]"))->toString(),
                  c.to.month() == 3 ? QStringLiteral("201") : QStringLiteral("160"));
    }
    // One calculator over the columns of a run: each column reads the figures of its own month.
    TReportCalculate calc(*conn);
    // The set-up is done once for January to March and only the column moves afterwards, so a
    // figure wrongly kept from an earlier column would show.
    calc.SetFinanceMode(true);
    calc.CompanyList = {QStringLiteral("01")};
    calc.PeriodFrom = QDate(2026, 1, 1);
    calc.PeriodTo = QDate(2026, 3, 31);
    calc.Prepare(QStringLiteral("R3234"));
    // The average runs from the start of the period to the column's month. January has only 100,
    // February gives 100 + 60 x 1/1 = 160, and March gives 180.5 as above.
    const struct {
        int month;
        const char* item;
        const char* average;
    } columns[] = {{1, "100", "100"}, {2, "160", "160"}, {3, "201", "180.5"}};
    for (const auto& c : columns) {
        calc.ColumnFrom = QDate(2026, c.month, 1);
        // One month on and one day back gives the last day of any month: 1 February becomes 1
        // March, then 28 February.
        calc.ColumnTo = calc.ColumnFrom.addMonths(1).addDays(-1);
        // The doubled item has to be 200, 320 and 402 in turn.
        EXPECT_EQ(calc.CalculateFormula(QStringLiteral("CELL[RN3235|COL1]*2"))->toString(), Currency::fromInt(2 * QString::fromLatin1(c.item).toInt()).toString())
            << c.month;
        EXPECT_EQ(calc.CalculateFormula(QStringLiteral("JQ|RN3235"))->toString(), QString::fromLatin1(c.average)) << c.month;
    }
}

TEST_P(ExpressionsInfoTest, UserReportDisplayTextStoresWithItsReportsRowsAndColumns)
{
    TReportSetExpressionsInfo info(*conn);
    // Names are looked up in YS001 unless a report name and a dot come first. Column names such as
    // 实际|本月 contain a bar themselves, so the comma separates row from column. Blanks around
    // operators are dropped, but the one inside 其他 费用 is part of the name. Parameter words turn
    // into codes, as 上年同月 into 2 and 本月 into 0.
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"单元格(办公费,预算|本月) * 2", "CELL[RN3112|COL3120]*2"},
        {"费用预算执行表.单元格(差旅费,实际|本月) - 单元格(办公费,差额)", "CELL[RN3113|COL3121]-CELL[RN3112|COL3123]"},
        {"管理费用的子项合计", "SUM[RN3111]"},
        {"管理费用的子项合计(实际|本月) / 4", "SUM[RN3111|COL3121]/4"},
        {"实际|本月的累计", "ADDUP[COL3121]"},
        {"办公费 + 差旅费", "RN3112+RN3113"},
        {"其他 费用 * 3", "RN3239*3"},
        {"科目发生额(期间类型=上年同月;科目=销售费用,管理费用)", "DNP02[DateType=2;SubjectNo=6601,6602]"},
        {"预算数(期间类型=本月)", "DNP01[DateType=0]"},
    };
    // LastError is printed with a mismatch, since an empty result alone would not tell which name
    // was refused.
    for (const auto& c : cases)
        EXPECT_EQ(info.DisplayToStoredEx(QStringLiteral("YS001"), QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored))
            << c.shown << " " << info.LastError.toStdString();
    // Names of another report are not the edited report's; an unknown name is named.
    EXPECT_TRUE(info.DisplayToStoredEx(QStringLiteral("R3234"), QStringLiteral("办公费 + 1")).isEmpty());
    EXPECT_EQ(info.LastError, QStringLiteral("公式中“办公费”无法识别。"));
}

// Each view item holds a start and two lengths counted in characters, with blanks between items
// belonging to none.
TEST_P(ExpressionsInfoTest, ViewItemsCoverTheFormulaAndTheCaretFindsOne)
{
    TReportSetExpressionsInfo info(*conn);
    info.MarkUpFormula(QStringLiteral("管理支出 + 12*科目发生额('6601销售费用')"));
    std::vector<std::tuple<int, int, int, int, QString>> got;
    for (const TViewItem& v : info.ViewItems) got.emplace_back(v.Kind, v.Start, v.NameLength, v.ArgLength, v.Key);
    // The last item starts at 10 with a name of 5 characters. Its argument has 12: two brackets,
    // two quotes, four digits and four characters of the subject name.
    const std::vector<std::tuple<int, int, int, int, QString>> expected{
        {3, 0, 4, 0, QStringLiteral("E3230")}, {5, 5, 1, 0, QStringLiteral("+")}, {4, 7, 2, 0, QStringLiteral("12")},
        {5, 9, 1, 0, QStringLiteral("*")},     {1, 10, 5, 12, QStringLiteral("DNP02")}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(info.ViewItems.back().Detail, QStringLiteral("6601"));
    // A caret belongs to the item whose character it follows: at 6 it stands behind the plus sign
    // and finds it, while at 5 it stands before it, after a blank, and finds nothing. A selection
    // has to fit inside one item, its whole length included, so 10 with 17 finds the call and 0
    // with 6 finds nothing.
    const struct {
        int start, length;
        int found; // index of the item, -1 for none
    } carets[] = {{6, 0, 1}, {5, 0, -1}, {2, 0, 0}, {0, 4, 0}, {0, 6, -1}, {3, 3, -1}, {11, 0, 4}, {10, 17, 4}};
    for (const auto& c : carets) {
        const TViewItem* v = info.FindViewItem(c.start, c.length);
        // The pointer leads into ViewItems, so subtracting the start of the list gives the index.
        EXPECT_EQ(v ? int(v - info.ViewItems.data()) : -1, c.found) << c.start << "+" << c.length;
    }
    // Report formulas number the kinds differently: DNP02 was kind 1 above and is kind 2 here,
    // where 1 stands for a cell reference.
    info.MarkUpReportFormula(QStringLiteral("科目发生额(期间类型=上月) + 单元格(合计,本月)"));
    ASSERT_EQ(info.ViewItems.size(), 3u);
    EXPECT_EQ(info.ViewItems[0].Kind, 2);
    EXPECT_EQ(info.ViewItems[0].Key, QStringLiteral("DNP02"));
    EXPECT_EQ(info.ViewItems[2].Kind, 1);
    EXPECT_EQ(info.ViewItems[2].Key, QStringLiteral("单元格"));
    // The name 单元格 has 3 characters and (合计,本月) has 7 with its brackets and comma.
    EXPECT_EQ(info.ViewItems[2].NameLength + info.ViewItems[2].ArgLength, 10);
    // The answer is the index of the opening quote, behind the name and the bracket, and
    // full-width signs are recognised too. 0 means that no quoted argument was found.
    EXPECT_EQ(FindQuotedArgStart(QStringLiteral("甲（“乙”)")), 2);
    EXPECT_EQ(FindQuotedArgStart(QStringLiteral("甲(乙)")), 0);
}

// Tests written with TEST_P run only once they are instantiated with parameters, so this line has
// to stay with the fixture.
ORVIA_BOTH_BACKENDS(ExpressionsInfoTest);

} // namespace
