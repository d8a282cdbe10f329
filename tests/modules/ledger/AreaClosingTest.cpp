// The month ends of the business areas as a user runs them: months closed
// one at a time from the area's start, the last one taken back, a month the
// general ledger has closed kept closed, each area on its own marks, and an
// operator without the right, or outside his months, refused by the server.
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"
#include "modules/ledger/closing/TAreaClosingForm.h"
#include "modules/ledger/closing/TTCC004_3ExForm.h"
#include "modules/ledger/closing/TTCC004_3PForm.h"
#include "modules/ledger/closing/TVQRecKonListViewDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QSpinBox>

#include <QPushButton>
#include <algorithm>
#include <thread>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Closes and reopens months of the business areas, through the closing windows or by calling the
// server's procedures directly. press() works a window's button and returns the last message
// shown, call() returns the server's refusal or an empty text, and ledger() closes the general
// ledger, whose mark sits on the same TCC004 rows. marks() shows those rows for C1, so a test can
// compare the state before and after a step. The areas differ in their first month and in the
// bills that hold them open. Tests that log in another operator rely on TearDown() to put the
// first one back.
class AreaClosingTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // C1 starts in March 2024 for business, expense and the general ledger and in May for the
        // fund. It gets no start for assets, payroll and production, so the tests that close those
        // set one first. C2 has no start at all and is there to be refused or left alone.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, StartAccountDt, MoneyStartAccountDt, PayoutStartAccountDt, "
                              "TotalStartAccountDt) VALUES ('C1', 'C1', '一公司', 1, '2024-03-01 00:00:00.000', '2024-05-01 00:00:00.000', "
                              "'2024-03-01 00:00:00.000', '2024-03-01 00:00:00.000'), ('C2', 'C2', '二公司', 1, NULL, NULL, NULL, NULL)"));
    }
    void TearDown() override
    {
        // Some tests log in operator 2 on this shared connection, so operator 1 is put back before
        // the base class cleans up. dm may be null or not connected when the set-up did not get
        // that far.
        if (dm && dm->DBConn.Connected()) logIn(dm->DBConn, 1, seededPassword(1));
        LedgerFormsTest::TearDown();
    }
    // Presses the button with every question answered yes; the last message shown.
    QString press(QPushButton* button)
    {
        // Cleared so that requests.first() is the question of this press and requests.last() its
        // outcome. The answers cover one question and up to two messages after it.
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK, IDOK};
        button->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
    // The server's answer to a closing or reopening typed past the window: empty when done.
    static QString call(TADOConnection& c, const char* procedure, const char* area, const char* company, int year, int month)
    {
        // A refusal by the server arrives as an exception. Its message is handed back as text, so
        // success and refusal can be compared in the same way.
        try {
            bills::callProcedure(c, QString::fromLatin1(procedure),
                                 {{QStringLiteral("@Area"), Variant(QString::fromLatin1(area))}, {QStringLiteral("@ComNo"), Variant(QString::fromLatin1(company))},
                                  {QStringLiteral("@YearFen"), Variant(year)}, {QStringLiteral("@MonthFen"), Variant(month)}});
            return QString();
        } catch (const Exception& e) {
            return e.message();
        }
    }
    static int ledger(TADOConnection& c, int year, int month, bool close)
    {
        auto p = bills::callProcedure(c, QStringLiteral("AccountVoucher;1"),
                                      {{QStringLiteral("@year"), Variant(year)}, {QStringLiteral("@month"), Variant(month)},
                                       {QStringLiteral("@comNo"), Variant(QStringLiteral("C1"))}, {QStringLiteral("@JZMark"), Variant(close)},
                                       {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), Variant(QStringLiteral("0001"))}});
        // The procedure's own return value tells how it went, and the tests expect 0. If there is
        // no whole number to read the result is -99, so a missing value is not taken for success.
        return p->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-99);
    }
    // Rows of C1 only, as month | business | fund | expense | ledger, joined by semicolons:
    // "202403 | 1 | 0 | 0 | 0" is March closed for business alone. The marks of assets, payroll
    // and production are not shown, so a row may read all 0 and still be closed for one of them.
    QString marks()
    {
        return rows(QStringLiteral("SELECT YearFen * 100 + MonthFen, OperationCheckoutState, MoneyCheckoutState, ChargeCheckoutState, TotalCheckoutState "
                                   "FROM TCC004 WHERE ComNo = 'C1' ORDER BY YearFen, MonthFen"))
            .join(u';');
    }
};

TEST_P(AreaClosingTest, BusinessMonthsCloseInOrderAndOnlyTheLatestReopensWhileTheLedgerHasNotClosedIt)
{
    auto form = make<TTCC004_OperForm>(1000, 600);
    ASSERT_EQ(form->DataSetComNo.RecordCount(), 1); // the company without a business start is not listed
    EXPECT_EQ(press(form->actUnReckon), QStringLiteral("该公司没有已结账的月份，不能取消结账！"));
    // No month is chosen here: the window offers the area's first month, and on the next press the
    // one after the latest closed.
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("结账公司：一公司\r\r结账年月：2024年3月\r\r您是否要进行结账？"));
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT OperationCheckoutEmpNo FROM TCC004 WHERE ComNo = 'C1' AND MonthFen = 4")), QStringLiteral("0001"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("CheckoutEmpName")).AsString(), text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0001'")));
    EXPECT_FALSE(form->datasetResult.FieldByName(QStringLiteral("CheckoutDt")).IsNull());
    // Answering no closes nothing.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    form->actReckon->click();
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 0;202404 | 1 | 0 | 0 | 0"));
    // The server keeps the order whatever month it is asked for.
    const struct {
        const char* procedure;
        int year, month;
        const char* refusal;
    } cases[] = {
        {"CloseMonth;1", 2024, 6, "一公司2024年6月不是下一个应结账的月份（应结2024年5月），请按月份顺序结账！"},
        {"CloseMonth;1", 2024, 4, "一公司2024年4月已经结账，不能重复结账！"},
        {"CloseMonth;1", 2024, 13, "结账年月2024年13月无效。"},
        {"ReopenMonth;1", 2024, 3, "一公司2024年3月不是最后结账的月份（2024年4月），不能反结账！"},
    };
    // March and April are closed at this point, so May is due. Each call breaks one rule: June
    // skips a month, April is closed already, 13 is no month, and March is not the latest. Going
    // past the window shows that the server keeps these rules itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(call(dm->DBConn, c.procedure, "business", "C1", c.year, c.month), QString::fromUtf8(c.refusal));
    }
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C2", 2024, 3), QStringLiteral("二公司没有启用业务系统，不能结账！"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "sales", "C1", 2024, 5), QStringLiteral("结账类别“sales”无效。"));
    // The general ledger closes both months on the same rows: April stays closed for business until the ledger reopens it.
    EXPECT_EQ(ledger(dm->DBConn, 2024, 3, true), 0);
    EXPECT_EQ(ledger(dm->DBConn, 2024, 4, true), 0);
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 1;202404 | 1 | 0 | 0 | 1"));
    // April's business mark is the latest one, yet the ledger's mark on the same row keeps it
    // closed. The question is still asked; the refusal comes after it.
    EXPECT_EQ(press(form->actUnReckon), QStringLiteral("一公司2024年4月总账已经结账，不能反结账！"));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否对一公司--业务系统2024年4月进行取消结账？"));
    EXPECT_EQ(ledger(dm->DBConn, 2024, 4, false), 0);
    EXPECT_EQ(press(form->actUnReckon), QStringLiteral("取消结账完成！"));
    // Reopening clears the mark and keeps the row: the list shows one closed month while TCC004
    // still has two rows.
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 1;202404 | 0 | 0 | 0 | 0"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 2);
}

TEST_P(AreaClosingTest, EachAreaClosesOnItsOwnMarksFromItsOwnStart)
{
    auto business = make<TTCC004_OperForm>(1000, 600);
    auto fund = make<TTCC004FundMonthAccountForm>(1000, 600);
    auto expense = make<TTCC004ChargeMonthAccountForm>(1000, 600);
    EXPECT_EQ(press(fund->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("结账公司：一公司\r\r结账年月：2024年5月\r\r您是否要进行结账？"));
    EXPECT_EQ(press(expense->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(press(business->actReckon), QStringLiteral("结账完成！"));
    // Business and expense meet on the March row, and the fund has a row for May. April has none,
    // since no area has closed it.
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 1 | 0;202405 | 0 | 1 | 0 | 0"));
    EXPECT_EQ(press(expense->actUnReckon), QStringLiteral("取消结账完成！"));
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 0;202405 | 0 | 1 | 0 | 0"));
    EXPECT_EQ(fund->datasetResult.RecordCount(), 1);
    // April lies before the fund's start and was not closed for it, but a month before the latest
    // closed one gets the answer for a closed month.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "fund", "C1", 2024, 4), QStringLiteral("一公司2024年4月已经结账，不能重复结账！"));
    // The areas without a window of their own here close and reopen the same way, each from its own start.
    direct(QStringLiteral("INSERT INTO TAC057 (TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum, TaxrateKind) VALUES (0, 5000, 0, 0, 0)"));
    // Three different first months, so that a mix-up between the areas' start dates would show.
    // The tax scale above is there because a payroll month does not close without one.
    direct(QStringLiteral("UPDATE TAF022 SET BankrollStartAccountDt = '2024-03-01 00:00:00.000', PayStartAccountDt = '2024-04-01 00:00:00.000', "
                          "ProduceStartAccountDt = '2024-05-01 00:00:00.000' WHERE ComNo = 'C1'"));
    const struct {
        const char* area;
        const char* column;
        int month;
    } areas[] = {{"asset", "Bankroll", 3}, {"payroll", "Pay", 4}, {"production", "Produce", 5}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area);
        // For assets, starting in March: April is refused with March due, then March and April
        // close, April is taken back, and 202403 is left as the latest closed month.
        EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", a.area, "C1", 2024, a.month + 1),
                  QStringLiteral("一公司2024年%1月不是下一个应结账的月份（应结2024年%2月），请按月份顺序结账！").arg(a.month + 1).arg(a.month));
        EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", a.area, "C1", 2024, a.month), QString());
        EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", a.area, "C1", 2024, a.month + 1), QString());
        EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", a.area, "C1", 2024, a.month + 1), QString());
        EXPECT_EQ(text(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = 'C1' AND %1CheckoutState = 1").arg(QLatin1String(a.column))),
                  QString::number(202400 + a.month));
    }
    // The areas of a company share one row per month. April's row came from assets and payroll and
    // June's from production; they read 0 here because marks() leaves those areas out.
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 0;202404 | 0 | 0 | 0 | 0;202405 | 0 | 1 | 0 | 0;202406 | 0 | 0 | 0 | 0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 4);
}

TEST_P(AreaClosingTest, TwoClosingsOfOneMonthAtOnceCloseItOnce)
{
    // Each thread gets a connection of its own, so the two calls meet in the server and not in the
    // client.
    auto first = open(Path::Remote), second = open(Path::Remote);
    std::vector<QString> results(2);
    std::thread a([&] { results[0] = call(*first, "CloseMonth;1", "business", "C1", 2024, 3); });
    std::thread b([&] { results[1] = call(*second, "CloseMonth;1", "business", "C1", 2024, 3); });
    a.join();
    b.join();
    // Either thread may win. Sorting brings the empty text of the winner to the front, as an empty
    // string sorts before any other.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results[0], QString());
    EXPECT_EQ(results[1], QStringLiteral("一公司2024年3月已经结账，不能重复结账！"));
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 0"));
}

TEST_P(AreaClosingTest, BillsOfTheMonthStillBeingEnteredStopTheBusinessCloseOnly)
{
    // Bills saved earlier: entered in March, one of them still being entered; others of April, another company or done.
    direct(QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES "
                          "('TBC007', 'DB0001', 'C1', '2024-03-31 18:00:00.000', 'STA'), ('TBC007', 'DB0002', 'C1', '2024-03-05 00:00:00.000', 'END'), "
                          "('TBC007', 'DB0003', 'C1', '2024-04-01 00:00:00.000', 'STA'), ('TBC007', 'DB0004', 'C2', '2024-03-05 00:00:00.000', 'STA')"));
    auto business = make<TTCC004_OperForm>(1000, 600);
    // DB0001 is dated on the last day of March at 18:00 and still counts, so the month does not
    // stop at that day's midnight. DB0002 is END, DB0003 is dated in April and DB0004 belongs to
    // C2; none of them is named.
    EXPECT_EQ(press(business->actReckon), QStringLiteral("一公司2024年3月还有未审核的单据（DB0001），不能结账！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 0);
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "expense", "C1", 2024, 3), QString());
    direct(QStringLiteral("UPDATE TBC007 SET BlProcStateNo = 'END' WHERE BlNo = 'DB0001'"));
    EXPECT_EQ(press(business->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(press(business->actReckon), QStringLiteral("一公司2024年4月还有未审核的单据（DB0003），不能结账！"));
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 1 | 0"));
}

TEST_P(AreaClosingTest, TheServerRefusesAnOperatorWithoutTheRightOrOutsideHisMonths)
{
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C1", 2024, 3), QStringLiteral("当前操作员没有“业务结账处理”的“结账”权限。"));
    // Handle 231 carries the right to close. It does not bring the right to reopen, as the last
    // refusal shows; the test of permitted months further down adds 232 for that.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3551, '231')"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, StartDt, EndDt) VALUES (2, 3551, '2024-04-01 00:00:00.000', '2024-12-31 00:00:00.000')"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C1", 2024, 3), QStringLiteral("2024年3月不在您的权限范围内！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 0);
    direct(QStringLiteral("UPDATE TAQ010 SET StartDt = '2024-03-01 00:00:00.000' WHERE LoginID = 2"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C1", 2024, 3), QString());
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "business", "C1", 2024, 3), QStringLiteral("当前操作员没有“业务结账处理”的“反结账”权限。"));
    EXPECT_EQ(marks(), QStringLiteral("202403 | 1 | 0 | 0 | 0"));
}

TEST_P(AreaClosingTest, UnfinishedBillsOfTheMonthStopTheFundAndExpenseCloses)
{
    // Fund: a receipt of the month's last second blocks, one of the next month's first moment and a finished payment do not.
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, SquareDt, SquareSum, BlProcStateNo) VALUES "
                          "('SK0001', 'TCB001', 'C1', '2024-05-31 23:59:59.500', 10, 'STA'), ('SK0002', 'TCB001', 'C1', '2024-06-01 00:00:00.000', 10, 'STA')"));
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareDt, SquareSum, BlProcStateNo) VALUES "
                          "('FK0001', 'TCB002', 'C1', '2024-05-10 00:00:00.000', 10, 'END'), ('FK0002', 'TCB002', 'C2', '2024-05-10 00:00:00.000', 10, 'STA')"));
    auto fund = make<TTCC004FundMonthAccountForm>(1000, 600);
    EXPECT_EQ(press(fund->actReckon), QStringLiteral("一公司2024年5月存在未结案的单据（SK0001），不能进行结账操作！"));
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END' WHERE GathBN = 'SK0001'"));
    EXPECT_EQ(press(fund->actReckon), QStringLiteral("结账完成！"));
    // SK0002 is dated at the first moment of June: it left May alone and now holds June open. June
    // is the next month due, so the refusal comes from the bill and not from the order.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "fund", "C1", 2024, 6), QStringLiteral("一公司2024年6月存在未结案的单据（SK0002），不能进行结账操作！"));

    // Expense: a service line settled with the company without an effective claim blocks first; then the claims not in effect.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, OperationDt, SquareManTypeNo, CAUnitNo) VALUES "
                          "('TBC003_4', 'FW0001', 'C2', '2024-03-15 00:00:00.000', 'GS', 'C1'), ('TBC003_4', 'FW0002', 'C2', '2024-03-15 00:00:00.000', 'GS', 'C1')"));
    // Both service bills belong to C2 and are settled with C1, and it is C1's close they can hold
    // up. FW0002 already points to claim BX0001, which is in state REA; FW0001 points to none.
    direct(QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, TxSum, RelevancyExpenseBN) VALUES ('TBC003_4', 'FW0001', 5, NULL), ('TBC003_4', 'FW0002', 5, 'BX0001')"));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, ComNo, RenderAccountDt, BlProcStateNo) VALUES "
                          "('BX0001', 'C1', '2024-03-20 00:00:00.000', 'REA'), ('BX0002', 'C1', '2024-03-31 12:00:00.000', 'STA'), "
                          "('BX0003', 'C1', '2024-03-21 00:00:00.000', 'END')"));
    auto expense = make<TTCC004ChargeMonthAccountForm>(1000, 600);
    EXPECT_EQ(press(expense->actReckon), QStringLiteral("一公司2024年3月有未转完的关联服务单据（FW0001），不能进行结账操作！"));
    direct(QStringLiteral("UPDATE TBC027 SET RelevancyExpenseBN = 'BX0001' WHERE BlNo = 'FW0001'"));
    // BX0002 is the only March claim in state STA. REA and END pass, and so does MAK in the next
    // step.
    EXPECT_EQ(press(expense->actReckon), QStringLiteral("一公司2024年3月存在未生效的单据（BX0002），不能进行结账操作！"));
    direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK' WHERE ChargeExpenseNo = 'BX0002'"));
    EXPECT_EQ(press(expense->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(marks(), QStringLiteral("202403 | 0 | 0 | 1 | 0;202405 | 0 | 1 | 0 | 0"));
}

TEST_P(AreaClosingTest, AnOperatorsPermittedMonthsBeginByTheMonthsLastDayAndEndByItsFirst)
{
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3551, '231'), (2, 3551, '232')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // A start of 2024-03-10 admits March, as it is not after 31 March. An end of 2024-03-31 shuts
    // out April, as it is before 1 April.
    const struct {
        const char* start;
        const char* end;
        int month;
        const char* refusal;
    } cases[] = {
        {"2024-03-10", "2024-12-31", 3, ""},
        {"2024-04-01", "2024-12-31", 3, "2024年3月不在您的权限范围内！"},
        {"2024-01-01", "2024-03-31", 4, "2024年4月不在您的权限范围内！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        direct(QStringLiteral("DELETE FROM TAQ010"));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, StartDt, EndDt) VALUES (2, 3551, '%1 00:00:00.000', '%2 00:00:00.000')")
                   .arg(QLatin1String(c.start), QLatin1String(c.end)));
        // The first case closes March, so the second asks for a month already closed and still
        // gets the answer about the range: the range is checked first. April in the third case is
        // the next month due, so the range alone refuses it.
        EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C1", 2024, c.month), QString::fromUtf8(c.refusal));
    }
    // The latest closed month reopens only inside the range as well.
    direct(QStringLiteral("UPDATE TAQ010 SET StartDt = '2024-04-01 00:00:00.000', EndDt = '2024-12-31 00:00:00.000'"));
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "business", "C1", 2024, 3), QStringLiteral("2024年3月不在您的权限范围内！"));
    // 31 March is the last start that still touches March, so this one day is enough to reopen the
    // month.
    direct(QStringLiteral("UPDATE TAQ010 SET StartDt = '2024-03-31 00:00:00.000'"));
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "business", "C1", 2024, 3), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE OperationCheckoutState = 1")), 0);
}

TEST_P(AreaClosingTest, TheBillsKeepingABusinessMonthOpenAreListedAndMovedTogetherToAnOpenMonth)
{
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES "
                          "('TBC001', 'CG1', 'C1', '2024-03-10 00:00:00.000', 'STA'), ('TBC001', 'CG2', 'C1', '2024-03-12 00:00:00.000', 'INS'), "
                          "('TBC001', 'CG3', 'C2', '2024-03-12 00:00:00.000', 'STA')"));
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum, OutAccountTypeNo) VALUES ('9', 'TBC001', 'CG2', 1, '1')"));
    auto form = make<TTCC004_OperForm>(1000, 600);
    const auto dates = [&] {
        return rows(QStringLiteral("SELECT BlNo, OperationDt FROM TBC001 ORDER BY BlNo")).join(u';').remove(QStringLiteral(".000")).remove(QStringLiteral(" 00:00:00"));
    };
    QStringList listed;
    QDate proposed;
    QDate moveTo(2024, 4, 1);
    bool moved = true;
    // Gets the list window in place of a user working it. The variables are captured by reference,
    // so a new value of moveTo set between two presses is used by the next one.
    form->RunPendingBills = [&](TVQRecKonListViewDialog& d) {
        listed.clear();
        for (form->PendingBills.First(); !form->PendingBills.Eof(); form->PendingBills.Next())
            listed << form->PendingBills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        listed.sort();
        proposed = d.BatchDt->date();
        // isVisibleTo() tells whether the box would appear if the window were shown, so the check
        // also holds for a window that is not on screen.
        EXPECT_TRUE(d.DtBox->isVisibleTo(&d));
        d.BatchDt->setDate(moveTo);
        moved = d.ApplyBatchDate(form->PendingBills);
    };
    // A bill already carried into a voucher keeps them all where they are.
    press(form->actPendingBills);
    EXPECT_EQ(listed, (QStringList{"CG1", "CG2"}));
    EXPECT_EQ(proposed, QDate(2024, 4, 1));
    EXPECT_FALSE(moved);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("CG2"))) << boxes.requests.last().text.toStdString();
    // All or nothing: CG1 is in no voucher but stays where it is together with CG2.
    EXPECT_EQ(dates(), QStringLiteral("CG1 | 2024-03-10;CG2 | 2024-03-12;CG3 | 2024-03-12"));
    direct(QStringLiteral("DELETE FROM TCC007"));
    press(form->actPendingBills);
    EXPECT_TRUE(moved);
    EXPECT_EQ(dates(), QStringLiteral("CG1 | 2024-04-01;CG2 | 2024-04-01;CG3 | 2024-03-12"));
    EXPECT_EQ(press(form->actPendingBills), QStringLiteral("2024年3月没有未生效的单据。"));
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    // April's bills cannot be moved back into the closed March.
    moveTo = QDate(2024, 3, 20);
    // March is closed, so the window has moved on to April, where CG1 and CG2 now lie. The month
    // of the target date is checked as well as the bills.
    press(form->actPendingBills);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已经结账"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(dates(), QStringLiteral("CG1 | 2024-04-01;CG2 | 2024-04-01;CG3 | 2024-03-12"));
}

TEST_P(AreaClosingTest, AnAssetReopenRemovesExactlyThatMonthsDepreciationOfTheCompany)
{
    direct(QStringLiteral("UPDATE TAF022 SET BankrollStartAccountDt = '2024-03-01 00:00:00.000' WHERE ComNo = 'C1'"));
    direct(QStringLiteral("INSERT INTO TCD003 (BlKindNo, BlNo, ComNo) VALUES ('TCD003', 'ZC01', 'C1'), ('TCD003', 'ZC02', 'C2')"));
    // Depreciation rows name only the unit. The company is reached from BankrollID through the
    // unit's SysNo to its bill and from there to ComNo, so U1 is C1's and U2 is C2's.
    direct(QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo) VALUES ('U1', 'ZC01'), ('U2', 'ZC02')"));
    direct(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES ('U1', '2024-03-01 00:00:00.000', 1), "
                          "('U1', '2024-04-01 00:00:00.000', 1), ('U2', '2024-04-01 00:00:00.000', 1)"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "asset", "C1", 2024, 3), QString());
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "asset", "C1", 2024, 4), QString());
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "asset", "C1", 2024, 4), QString());
    // Reopening April removed U1's April row. U1's March row stays because that month is still
    // closed, and U2's April row because it is C2's.
    EXPECT_EQ(rows(QStringLiteral("SELECT BankrollID, DepreciMonth FROM TCD006 ORDER BY BankrollID, DepreciMonth")).join(u';').remove(QStringLiteral(".000")),
              QStringLiteral("U1 | 2024-03-01;U2 | 2024-04-01"));
}

TEST_P(AreaClosingTest, APayrollMonthClosesOnlyWithItsIncomeGrantedAndItsTaxComputed)
{
    direct(QStringLiteral("UPDATE TAF022 SET PayStartAccountDt = '2024-03-01 00:00:00.000' WHERE ComNo = 'C1'"));
    // Income of C1 planned for February and March, not yet granted; another company's does not count.
    direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, IncomeManNo, IncomeSum, GrantComNo, GrantDt, GrantState) VALUES "
                          "('TCE001', 'SR01', 1, 'E1', 100, 'C1', '2024-02-10 00:00:00.000', 0), "
                          "('TCE001', 'SR02', 1, 'E1', 100, 'C1', '2024-03-31 23:59:59.500', 0), "
                          "('TCE001', 'SR03', 1, 'E1', 100, 'C2', '2024-03-10 00:00:00.000', 0), "
                          "('TCE001', 'SR04', 1, 'E1', 100, 'C1', '2024-04-01 00:00:00.000', 0)"));
    // SR01 is planned for February, before the payroll start in March, and still blocks, so the
    // check does not begin at the month's first day. SR02 falls in the last half second of March;
    // SR03 is C2's and SR04 April's.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "payroll", "C1", 2024, 3), QStringLiteral("一公司结账月（2024年3月）存在未发放的单据（SR01，SR02），不能进行结账操作！"));
    direct(QStringLiteral("UPDATE TCE002 SET GrantState = 1 WHERE BlNo IN ('SR01', 'SR02')"));
    // Without a tax scale the tax cannot be computed: nothing closes.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "payroll", "C1", 2024, 3), QStringLiteral("未取到收入的税率或速算扣除数，请设置好所得税率表！"));
    // The close fails on the tax after the grants are in order, and it must leave no row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 0);
    direct(QStringLiteral("INSERT INTO TAC057 (TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum, TaxrateKind) VALUES (0, 5000, 0, 0, 0)"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "payroll", "C1", 2024, 3), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PayCheckoutState FROM TCC004 WHERE ComNo = 'C1' AND YearFen = 2024 AND MonthFen = 3")), QStringLiteral("1"));
}

TEST_P(AreaClosingTest, TheSetWidePerformanceMonthsCloseInOrderFromTheFirstChosenAndReopenByRemovingTheirRow)
{
    // This area has no company: it is called with an empty ComNo, and its rows are stored with
    // ComNo NULL.
    const char* none = "";
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "performance", none, 2024, 5), QStringLiteral("业绩核算系统还没有结账的月份，不能反结账！"));
    // With no closed month to follow, May is accepted as the first. From then on the order is
    // fixed and June is due.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "performance", none, 2024, 5), QString());
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "performance", none, 2024, 7), QStringLiteral("业绩核算2024年7月不是下一个应结账的月份（应结2024年6月），请按月份顺序结账！"));
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "performance", none, 2024, 6), QString());
    // C1's business close sets the same column, OperationCheckoutState. ComNo keeps the two apart,
    // and the last two counts check that reopening one leaves the other alone.
    EXPECT_EQ(call(dm->DBConn, "CloseMonth;1", "business", "C1", 2024, 3), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT YearFen * 100 + MonthFen, OperationCheckoutState, OperationCheckoutEmpNo FROM TCC004 WHERE ComNo IS NULL "
                                  "ORDER BY YearFen, MonthFen")),
              (QStringList{QStringLiteral("202405 | 1 | 0001"), QStringLiteral("202406 | 1 | 0001")}));
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "performance", none, 2024, 5), QStringLiteral("业绩核算2024年5月不是最后结账的月份（2024年6月），不能反结账！"));
    EXPECT_EQ(call(dm->DBConn, "ReopenMonth;1", "performance", none, 2024, 6), QString());
    // Unlike a company's month, which keeps its row with the mark cleared, the reopened month
    // loses its row, so only May is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = 'C1' AND OperationCheckoutState = 1")), 1);
}

TEST_P(AreaClosingTest, AnAssetMonthClosesOnlyAfterItsDepreciationHasRun)
{
    direct(QStringLiteral("UPDATE TAF022 SET BankrollStartAccountDt = '2024-03-01 00:00:00.000' WHERE ComNo = 'C1'"));
    auto form = make<TTCC004_3ExForm>(1000, 600);
    QString shownFor;
    // The callback is handed the depreciation window that an asset close needs, and its return
    // value decides whether the close goes on.
    form->RunDepreciation = [&](modules::assets::TTCD006CostingOnMonth& d) {
        shownFor = QStringLiteral("%1-%2").arg(d.YearEdit()->value()).arg(d.MonthBox()->currentIndex() + 1);
        EXPECT_FALSE(d.YearEdit()->isEnabled());
        return int(mrCancel);
    };
    // Cancelling the depreciation closes nothing, and says nothing more.
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账公司：一公司\r\r结账年月：2024年3月\r\r您是否要进行结账？"));
    EXPECT_EQ(shownFor, QStringLiteral("2024-3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC004")), 0);
    // Now the calculation is run, and mrOk is returned only if the window reports it done, so a
    // run that did not finish would not close the month.
    form->RunDepreciation = [](modules::assets::TTCD006CostingOnMonth& d) {
        d.BitBtn1Click();
        return int(d.Done ? mrOk : mrCancel);
    };
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(text(QStringLiteral("SELECT BankrollCheckoutState FROM TCC004 WHERE ComNo = 'C1' AND YearFen = 2024 AND MonthFen = 3")), QStringLiteral("1"));
    EXPECT_EQ(press(form->actUnReckon), QStringLiteral("取消结账完成！"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
}

TEST_P(AreaClosingTest, TheAssetWindowShowsTheChosenMonthsDepreciationByTypeAndPrintsItWithExactTotals)
{
    direct(QStringLiteral("UPDATE TAF022 SET BankrollStartAccountDt = '2024-03-01 00:00:00.000' WHERE ComNo = 'C1'"));
    direct(QStringLiteral("INSERT INTO TCD003 (BlKindNo, BlNo, ComNo) VALUES ('TCD003', 'ZC01', 'C1'), ('TCD003', 'ZC02', 'C2')"));
    // Asset types 01 … 40; the house (01) has one unit with depreciation brought in, the machine (02) two units, C2's unit is of 03.
    for (int t = 1; t <= 40; ++t) {
        const QString type = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
        direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName) VALUES ('%1', '类型%1')").arg(type));
        direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, BankrollTypeNo) VALUES ('A%1', '%1')").arg(type));
    }
    // The second line stands for two units and holds their value together: 500 appears once in the
    // summary and not once per unit.
    direct(QStringLiteral("INSERT INTO TCD004 (BlNo, RowNo, RowMark, BankrollNo, Num, PrimalValue, StartAddupDepreci) VALUES "
                          "('ZC01', 1, 1, 'A01', 1, 1000.10, 100), ('ZC01', 2, 2, 'A02', 2, 500, 0), ('ZC02', 1, 1, 'A03', 1, 70, 0)"));
    direct(QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo, BankrollRowMark) VALUES ('U1', 'ZC01', 1), ('U2', 'ZC01', 2), ('U3', 'ZC01', 2), "
                          "('U9', 'ZC02', 1)"));
    direct(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES ('U1', '2024-03-01 00:00:00.000', 10.01), "
                          "('U1', '2024-04-01 00:00:00.000', 10.01), ('U2', '2024-04-01 00:00:00.000', 5), ('U3', '2024-04-01 00:00:00.000', 5), "
                          "('U9', '2024-04-01 00:00:00.000', 7)"));
    ASSERT_EQ(call(dm->DBConn, "CloseMonth;1", "asset", "C1", 2024, 3), QString());
    ASSERT_EQ(call(dm->DBConn, "CloseMonth;1", "asset", "C1", 2024, 4), QString());
    auto form = make<TTCC004_3ExForm>(1000, 700);
    const auto summary = [&] {
        QStringList out;
        for (form->DataSetSummary.First(); !form->DataSetSummary.Eof(); form->DataSetSummary.Next()) {
            QStringList line{form->DataSetSummary.FieldByName(QStringLiteral("BankrollTypeName")).AsString()};
            for (const char* f : {"PrimalValue", "AddupDepreciSum", "DepreciSum", "CleanValue"})
                line << QString::number(form->DataSetSummary.FieldByName(QString::fromLatin1(f)).AsCurrency().toDouble(), 'f', 2);
            out << line.join(u'|');
        }
        return out.join(u',');
    };
    // The newest closed month is the current one.
    EXPECT_EQ(form->GetSummaryKey(), QStringLiteral("202404C1"));
    // The house: 100 brought in + 10.01 + 10.01 = 120.02 accumulated, and 1000.10 - 120.02 =
    // 880.08 net. The machine: two units at 5 make 10.00, and 500 - 10 = 490. C2's U9 stays out.
    EXPECT_EQ(summary(), QStringLiteral("类型01|1000.10|120.02|10.01|880.08,类型02|500.00|10.00|10.00|490.00"));
    form->datasetResult.First();
    // Moving to the older month brings the summary as of March: 100 + 10.01 = 110.01. The machine
    // is missing, since it has no depreciation in that month.
    EXPECT_EQ(summary(), QStringLiteral("类型01|1000.10|110.01|10.01|890.09"));
    form->datasetResult.Last();
    std::vector<TTCC004_3PForm::Place> places;
    QStringList shown;
    std::array<Currency, 4> totals{};
    // Called with the preview for actPreview and again for actPrint further down. The places and
    // totals are copied out, since the preview is only lent to the callback.
    form->RunPreview = [&](TTCC004_3PForm& preview) {
        shown << preview.windowTitle() << preview.CompanyName << preview.Year + u'.' + preview.Month + u'.';
        places = preview.Layout();
        totals = preview.Totals();
    };
    form->actPreview->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("月结转数据打印预览"), QStringLiteral("一公司"), QStringLiteral("2024.4.")}));
    // Two types: the total row at 5000 + 2 × 700, the maker 300 below it.
    ASSERT_EQ(places.size(), 4U);
    // Two types, the total and the maker make four places. 7400 is the total row's top at 6400
    // plus 700 for the row and the 300 below it.
    EXPECT_EQ(places[2].top, 6400);
    EXPECT_EQ(places[3].top, 7400);
    EXPECT_EQ(totals[0], *Currency::parse(QStringLiteral("1500.10")));
    EXPECT_EQ(totals[1], *Currency::parse(QStringLiteral("130.02")));
    EXPECT_EQ(totals[3], *Currency::parse(QStringLiteral("1370.08")));
    // Forty types in May: they go on to a second page, and the cents add up exactly.
    direct(QStringLiteral("DELETE FROM TCD006"));
    direct(QStringLiteral("DELETE FROM TCD009"));
    direct(QStringLiteral("DELETE FROM TCD004"));
    for (int t = 1; t <= 40; ++t) {
        const QString type = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
        direct(QStringLiteral("INSERT INTO TCD004 (BlNo, RowNo, RowMark, BankrollNo, Num, PrimalValue, StartAddupDepreci) VALUES ('ZC01', %1, %1, 'A%2', 1, 0.10, 0)")
                   .arg(t)
                   .arg(type));
        direct(QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo, BankrollRowMark) VALUES ('U%1', 'ZC01', %2)").arg(type).arg(t));
        direct(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES ('U%1', '2024-05-01 00:00:00.000', 0.01)").arg(type));
    }
    ASSERT_EQ(call(dm->DBConn, "CloseMonth;1", "asset", "C1", 2024, 5), QString());
    form->ShowMonths();
    EXPECT_EQ(form->DataSetSummary.RecordCount(), 40);
    form->actPrint->click();
    // 40 types, the total and the maker. Pages count from 0, so the last type and the total on
    // page 1 are on the second sheet.
    ASSERT_EQ(places.size(), 42U);
    EXPECT_EQ(places[0].page, 0);
    EXPECT_EQ(places[39].page, 1);
    EXPECT_EQ(places[40].page, 1);
    // 40 x 0.10 = 4.00, 40 x 0.01 = 0.40 and 4.00 - 0.40 = 3.60, compared as Currency without
    // going through double.
    EXPECT_EQ(totals[0], *Currency::parse(QStringLiteral("4.00")));
    EXPECT_EQ(totals[2], *Currency::parse(QStringLiteral("0.40")));
    EXPECT_EQ(totals[3], *Currency::parse(QStringLiteral("3.60")));
    // The pages draw (offscreen) without fault.
    TTCC004_3PForm preview;
    preview.SetSummary(form->DataSetSummary);
    EXPECT_EQ(preview.PageCount(), 2);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    // Set before the painter is made, because a QPainter opened on a printer starts the document
    // at once.
    printer.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("summary.pdf")));
    QPainter painter(&printer);
    preview.DrawPreview(painter, printer);
    // end() finishes the PDF, so the size is read only after it. The temporary directory goes with
    // its file when dir leaves the scope.
    painter.end();
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
}

TEST_P(AreaClosingTest, ThePerformanceWindowClosesFromTheChosenMonthAndTakesBackTheLast)
{
    auto form = make<TTCC004_5Form>(1000, 600);
    ASSERT_TRUE(form->FirstMonth);
    form->FirstMonth->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("结账年月：2024年5月\r\r您是否要进行结账？"));
    // The choice of a first month ends with the first close; the second press takes June by
    // itself.
    EXPECT_FALSE(form->FirstMonth->isEnabled());
    EXPECT_EQ(press(form->actReckon), QStringLiteral("结账完成！"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    EXPECT_EQ(press(form->actUnReckon), QStringLiteral("取消结账完成！"));
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否对业绩核算系统2024年6月进行取消结账？"));
    EXPECT_EQ(rows(QStringLiteral("SELECT YearFen * 100 + MonthFen FROM TCC004 WHERE ComNo IS NULL")), QStringList{QStringLiteral("202405")});
}

// A TEST_P body runs only if its suite is instantiated; without this line no test of the class
// would run.
ORVIA_BOTH_BACKENDS(AreaClosingTest);

} // namespace
