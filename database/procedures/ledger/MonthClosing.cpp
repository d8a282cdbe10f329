/*
 * Closes, pre-closes and reopens the months of a company's ledger and reports what stands in the
 * way of a closing. A closing passes closingRefusal, replaces the balances from that month on with
 * ones built from the previous month's balances and the posted vouchers, marks the month in TCC004
 * and drops the statement figures that depended on it. Reopening takes back the last closed month
 * in the same tables. Both run inside one transaction that first locks the company, since the
 * checks and the writes must see the same state. Months travel as one number, year × 100 + month,
 * so they compare in calendar order.
 */
#include "database/procedures/ledger/MonthClosing.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>

namespace orvia::procedures {

namespace {

// Names the object on which both the operator's right to the operation and his date range are
// looked up.
const QString ClosingKind = QStringLiteral("TCC004_1");
// Needs TCC001 under the alias V. It has no brackets of its own, so it may only be joined to other
// conditions with AND.
const QString Posted = QStringLiteral("V.EnterManNo IS NOT NULL AND V.EnterManNo <> ''");
// The exact opposite of Posted, null and empty alike counting as not posted; the brackets keep its
// OR from loosening the conditions beside it.
const QString NotPosted = QStringLiteral("(V.EnterManNo IS NULL OR V.EnterManNo = '')");

// December needs its own case: 202412 becomes 202501, where adding one would give 202413.
int nextMonth(int ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }
// The reverse step, with January as the special case: 202501 becomes 202412.
int previousMonth(int ym) { return ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1; }

int64_t countOf(ProcSql& sql, const QString& text, std::initializer_list<Variant> args)
{
    const auto n = sql.scalar(text, args);
    return n && !n->isEmpty() ? n->toInt64() : 0;
}

// The start month (year × 100 + month) of the company's ledger; 0 when it has none or is not in use.
int startMonthOf(ProcSql& sql, const QString& company)
{
    // MIN over no rows still returns a row holding null, which is why the emptiness of the value
    // is tested as well as its presence.
    const auto start = sql.scalar(QStringLiteral("SELECT MIN(TotalStartAccountDt) FROM TAF022 WHERE ComNo = ? AND StopUseState = 1"), {company});
    if (!start || start->isEmpty()) return 0;
    const QDate d = start->toDateTime().date();
    return d.year() * 100 + d.month();
}

// The last month of the company closed (or, with `orPreClosed`, pre-closed); 0 when none.
int lastClosedMonth(ProcSql& sql, const QString& company, bool orPreClosed)
{
    // The optional OR goes inside the brackets, so the company condition holds for both kinds of
    // mark.
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = ? AND (TotalCheckoutState = 1%1)")
                                     .arg(orPreClosed ? QStringLiteral(" OR TotalBeforehandCheckoutMark = 1") : QString()),
                                 {company});
    return last && !last->isEmpty() ? int(last->toInt64()) : 0;
}

// Code 0 means nothing stands in the way. `listed` is filled only for AuxiliaryMissing, with the
// numbers of the vouchers concerned.
struct Refusal {
    int code = 0;
    QString listed;
};

// What stands in the way of closing (or pre-closing) the month, in the order a user clears it.
Refusal closingRefusal(ProcSql& sql, const QString& company, int ym, bool preClose)
{
    using namespace ClosingRefusals;
    const int start = startMonthOf(sql, company);
    // Also covers a company whose start month is 0, and keeps months before the start from ever
    // being closed.
    if (start == 0 || ym < start) return {NoLedgerStart};
    if (countOf(sql, QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND TotalCheckoutState = 1"),
                {company, ym / 100, ym % 100}) > 0)
        return {AlreadyClosed};
    // A full closing must take the month right after the last closed one, or the start month when
    // none is closed. A pre-closing may run ahead, as long as no month is skipped. With 202403
    // closed and 202404 pre-closed, only 202404 can be closed, while 202404 and 202405 can be
    // pre-closed; 202406 is refused because 202405 is neither.
    const int last = lastClosedMonth(sql, company, false);
    if (preClose) {
        const int before = lastClosedMonth(sql, company, true);
        const bool follows = ym == start || previousMonth(ym) <= before;
        if (ym <= last || !follows) return {NotNextMonth};
    } else if (ym != (last ? nextMonth(last) : start)) {
        return {NotNextMonth};
    }
    if (ym == start) {
        // The openings are stored as the balances of the month before the start: a ledger starting
        // in 202401 has them under 202312. Balances are kept on each subject's own side, so they
        // are multiplied by that side before adding: 100 on a debit subject and 100 on a credit
        // subject give 100 − 100 = 0. Only the first month needs this test.
        const int opening = previousMonth(start);
        const auto sum = sql.scalar(QStringLiteral("SELECT SUM(B.EndBalance * COALESCE(S.JDOrientation, 1)) FROM TCC003 B "
                                                   "INNER JOIN TAF134 S ON S.SubjectNo = B.SubjectNo WHERE B.ComNo = ? AND B.Year = ? AND B.Month = ?"),
                                    {company, opening / 100, opening % 100});
        if (sum && !sum->isEmpty() && sum->toCurrency() != Currency()) return {OpeningsUnbalanced};
    }
    if (countOf(sql, QStringLiteral("SELECT COUNT(*) FROM TCC001 V WHERE V.ComNo = ? AND V.VoucherYM = ? AND %1").arg(NotPosted), {company, ym}) > 0)
        return {UnpostedVouchers};
    // One pass over the month's posted rows: the two sides, the rows on
    // subjects a voucher may not name, and the rows lacking their party or department.
    auto month = sql.open(QStringLiteral("SELECT SUM(CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END), "
                                         "SUM(CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END), "
                                         "SUM(CASE WHEN S.SubjectNo IS NULL OR COALESCE(S.StartState, 0) <> 1 OR C.ParentNo IS NOT NULL THEN 1 ELSE 0 END), "
                                         "SUM(CASE WHEN (S.CACalcMark = 1 AND (L.SquareManNo IS NULL OR L.SquareManNo = '' OR L.SquareManTypeNo IS NULL OR "
                                         "L.SquareManTypeNo = '')) OR (S.DeptCalcMark = 1 AND (L.OperationDeptNo IS NULL OR L.OperationDeptNo = '')) "
                                         "THEN 1 ELSE 0 END) "
                                         "FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
                                         "LEFT OUTER JOIN (SELECT DISTINCT ParentSubjectNo AS ParentNo FROM TAF134 WHERE ParentSubjectNo IS NOT NULL) C "
                                         "ON C.ParentNo = L.SubjectNo WHERE V.ComNo = ? AND V.VoucherYM = ? AND %1")
                              .arg(Posted),
                          {company, ym});
    // The parents are joined as a distinct list, so a subject with several children does not
    // multiply its voucher rows and inflate the sums. A null sum, as in a month without vouchers,
    // is read as zero; such a month balances and can be closed.
    Currency debit, credit;
    int64_t unusable = 0, lackingRows = 0;
    if (month->next()) {
        debit = month->isNull(0) ? Currency() : month->getCurrency(0);
        credit = month->isNull(1) ? Currency() : month->getCurrency(1);
        unusable = month->isNull(2) ? 0 : month->getInt64(2);
        lackingRows = month->isNull(3) ? 0 : month->getInt64(3);
    }
    month.reset();
    if (debit != credit) return {Unbalanced};
    if (unusable > 0) return {RowsOnUnusableSubjects};
    QStringList numbers;
    // The vouchers are looked up by number only when the first pass counted such rows, so the
    // usual case needs no second query. Both queries must keep the same condition for a lacking
    // party or department, or the count and the list would disagree.
    if (lackingRows > 0) {
        auto lacking = sql.open(QStringLiteral("SELECT DISTINCT T.VoucherTypeName, V.VoucherSn FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                               "INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo LEFT OUTER JOIN TAF133 T ON T.VoucherTypeNo = V.VoucherTypeNo "
                                               "WHERE V.ComNo = ? AND V.VoucherYM = ? AND %1 AND "
                                               "((S.CACalcMark = 1 AND (L.SquareManNo IS NULL OR L.SquareManNo = '' OR L.SquareManTypeNo IS NULL OR "
                                               "L.SquareManTypeNo = '')) OR (S.DeptCalcMark = 1 AND (L.OperationDeptNo IS NULL OR L.OperationDeptNo = ''))) "
                                               "ORDER BY T.VoucherTypeName, V.VoucherSn")
                                    .arg(Posted),
                                {company, ym});
        // Each entry is the first character of the type's name, a dash and the number padded to
        // four digits: number 12 of type 记账 is listed as 记-0012. Longer numbers are not cut, and a
        // voucher without a known type begins with the dash.
        while (lacking->next())
            numbers << (lacking->isNull(0) ? QString() : lacking->getString(0).trimmed().left(1)) + u'-' +
                           QStringLiteral("%1").arg(lacking->getInt64(1), 4, 10, QLatin1Char('0'));
    }
    if (!numbers.isEmpty()) return {AuxiliaryMissing, numbers.join(u',')};
    // Where the account set keeps cash-flow items, every counter-entry of a
    // voucher that moves cash carries one.
    if (countOf(sql, QStringLiteral("SELECT COUNT(*) FROM TAC028 WHERE ReportObjectNo = 2022 AND COALESCE(TextMark, 0) = 0"), {}) > 0 &&
        countOf(sql, QStringLiteral("SELECT COUNT(*) FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                    "INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE V.ComNo = ? AND V.VoucherYM = ? AND %1 AND "
                                    "COALESCE(S.CashMark, 0) <> 1 AND (L.CashProjNo IS NULL OR L.CashProjNo = '') AND EXISTS (SELECT 1 FROM TCC002 K "
                                    "INNER JOIN TAF134 C ON C.SubjectNo = K.SubjectNo WHERE K.VoucherID = L.VoucherID AND C.CashMark = 1)")
                                .arg(Posted),
                {company, ym}) > 0)
        return {CashFlowItemsMissing};
    return {};
}

int monthParam(const ProcedureCall& call)
{
    const int year = intParam(call, "@year"), month = intParam(call, "@month");
    // The bounds guarantee a real month, which the month arithmetic and the QDate values built
    // from it depend on.
    if (year < 1900 || year > 9999 || month < 1 || month > 12) throw EDatabaseError(QStringLiteral("结账年月%1年%2月无效。").arg(year).arg(month));
    return year * 100 + month;
}

// The operator must hold the operation on the closing object, for a month
// inside the date range his restriction of the object allows.
std::optional<OperatorLogin> requireClosingRight(const ProcedureCall& call, int ym, int handle)
{
    std::optional<OperatorLogin> login = requireHandleOnKind(call, ClosingKind, handle);
    if (!login) return requireClientLogin(call);
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, objectOfKind(call.connection(), ClosingKind));
    // The dates are compared as text, which follows the calendar because both are written year
    // first; left(10) cuts off a time part. Only the first day of the month is tested: a range
    // starting on 2024-03-15 excludes March, while one ending on that day still includes it. An
    // empty bound does not restrict.
    const QString first = QDate(ym / 100, ym % 100, 1).toString(Qt::ISODate);
    if ((!r.startDate.isEmpty() && first < r.startDate.left(10)) || (!r.endDate.isEmpty() && first > r.endDate.left(10)))
        throw EDatabaseError(QStringLiteral("%1年%2月不在您的权限范围内！").arg(ym / 100).arg(ym % 100));
    return login;
}

// The balance rows of the company from the month on, the openings kept.
void removeBalancesFrom(ProcSql& sql, const QString& company, int ym)
{
    // The strict comparison with this month is what keeps the openings: with a start in 202401 it
    // is 202312, so nothing up to and including that month is deleted, whatever `ym` is. The
    // openings were entered and could not be built again from vouchers.
    const int opening = previousMonth(startMonthOf(sql, company));
    const QString rows = QStringLiteral("SELECT No FROM TCC003 WHERE ComNo = ? AND Year * 100 + Month >= ? AND Year * 100 + Month > ?");
    // The party balances go first, since they are found through the No of the TCC003 rows; deleted
    // the other way round, they would no longer be found.
    sql.execute(QStringLiteral("DELETE FROM TCC014 WHERE No IN (%1)").arg(rows), {company, ym, opening});
    sql.execute(QStringLiteral("DELETE FROM TCC003 WHERE ComNo = ? AND Year * 100 + Month >= ? AND Year * 100 + Month > ?"), {company, ym, opening});
}

// The statement figures of the company from the month on, built again when the month is closed again.
void removeStatementDataFrom(ProcSql& sql, const QString& company, int ym)
{
    // YearMonth is compared with a date, the first day of the month: 202403 becomes 1 March 2024.
    const Variant first = DateTime::fromQDate(QDate(ym / 100, ym % 100, 1));
    // The detail rows go before their heads because the subquery needs the heads to find them.
    sql.execute(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE ComNo = ? AND YearMonth >= ?)"),
                {company, first});
    sql.execute(QStringLiteral("DELETE FROM TAC070 WHERE ComNo = ? AND YearMonth >= ?"), {company, first});
}

// The month's balances: the previous month's (or the openings') and the
// month's posted rows, per leaf subject on its own side and per party
// debit-positive; the year's sums start again in January.
void fileBalances(ProcSql& sql, const QString& company, int ym, const QString& manNo)
{
    const int before = previousMonth(ym);
    // For 202401 the previous month is 202312, so the year's debit and credit sums start from 0
    // while the balance is still carried over. For 202403 the sums of 202402 are carried as well.
    const bool sameYear = before / 100 == ym / 100;
    const QString debitBefore = sameYear ? QStringLiteral("B.CPDebitpSum") : QStringLiteral("0");
    const QString creditBefore = sameYear ? QStringLiteral("B.CPLendpSum") : QStringLiteral("0");
    const Variant year(ym / 100), month(ym % 100);
    // A row raises the balance when it stands on the subject's own side. For a credit subject at
    // 100, a credit of 50 adds 50 × −1 × −1 = 50 and a debit of 20 adds 20 × 1 × −1 = −20, leaving
    // 130. The first half carries on subjects without entries this month and the second brings in
    // subjects without an earlier balance. UNION ALL is essential: a plain UNION would merge two
    // equal entries into one.
    sql.execute(QStringLiteral("INSERT INTO TCC003 (ComNo, Year, Month, SubjectNo, EndBalance, CPDebitpSum, CPLendpSum, WorkoutManNo, WorkoutDt) "
                               "SELECT ?, ?, ?, X.SubjectNo, SUM(X.Balance), SUM(X.Debit), SUM(X.Credit), ?, ? FROM ("
                               "SELECT B.SubjectNo AS SubjectNo, B.EndBalance AS Balance, %1 AS Debit, %2 AS Credit FROM TCC003 B "
                               "WHERE B.ComNo = ? AND B.Year = ? AND B.Month = ? UNION ALL "
                               "SELECT L.SubjectNo, L.Sum * L.JDOrientation * COALESCE(S.JDOrientation, 1), "
                               "CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END, CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END "
                               "FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
                               "WHERE V.ComNo = ? AND V.VoucherYM = ? AND %3) X GROUP BY X.SubjectNo")
                    .arg(debitBefore, creditBefore, Posted),
                {company, year, month, manNo.isEmpty() ? Variant::null() : Variant(manNo), BusinessClock::now(), company, before / 100, before % 100,
                 company, ym});
    // The key is built from the row's own ID, so 57 gives M57, and can only be set once the row
    // exists. It has to be done before the party balances are written, because they take this No
    // as the link to their subject's row.
    sql.execute(QStringLiteral("UPDATE TCC003 SET No = 'M' + CAST(ID AS VARCHAR(20)) WHERE ComNo = ? AND Year = ? AND Month = ? AND No IS NULL"),
                {company, year, month});
    const QString partyDebitBefore = sameYear ? QStringLiteral("P.CPDebitTote") : QStringLiteral("0");
    // Party balances leave out the subject's side: a party at 80 with a credit of 50 ends at 30,
    // on a debit and a credit subject alike. They must therefore not be added to the subject
    // balances without turning the sign for credit subjects. Entries without a party number appear
    // only in the subject's balance.
    const QString partyCreditBefore = sameYear ? QStringLiteral("P.CPLendTote") : QStringLiteral("0");
    // The party sums are grouped first and each group then finds its subject's
    // row of the month by its key: joined to the rows just written, whose
    // count the planner does not know yet, the month's rows were read again
    // for each subject.
    sql.execute(QStringLiteral("INSERT INTO TCC014 (No, SquareManTypeNo, SquareManNo, EndBalance, CPDebitTote, CPLendTote) "
                               "SELECT (SELECT T.No FROM TCC003 T WHERE T.ComNo = ? AND T.Year = ? AND T.Month = ? AND T.SubjectNo = G.SubjectNo), "
                               "G.Kind, G.Party, G.Balance, G.Debit, G.Credit FROM ("
                               "SELECT X.SubjectNo AS SubjectNo, X.Kind AS Kind, X.Party AS Party, SUM(X.Balance) AS Balance, SUM(X.Debit) AS Debit, "
                               "SUM(X.Credit) AS Credit FROM ("
                               "SELECT B.SubjectNo AS SubjectNo, P.SquareManTypeNo AS Kind, P.SquareManNo AS Party, P.EndBalance AS Balance, "
                               "%1 AS Debit, %2 AS Credit FROM TCC014 P INNER JOIN TCC003 B ON B.No = P.No "
                               "WHERE B.ComNo = ? AND B.Year = ? AND B.Month = ? UNION ALL "
                               "SELECT L.SubjectNo, L.SquareManTypeNo, L.SquareManNo, L.Sum * L.JDOrientation, "
                               "CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END, CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END "
                               "FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo = ? AND V.VoucherYM = ? AND %3 "
                               "AND L.SquareManNo IS NOT NULL AND L.SquareManNo <> '') X "
                               "GROUP BY X.SubjectNo, X.Kind, X.Party) G")
                    .arg(partyDebitBefore, partyCreditBefore, Posted),
                {company, year, month, company, before / 100, before % 100, company, ym});
}

// The company's row of the month, taken by its key: marked as the marks ask.
// A row another closing marked meanwhile is not marked again.
bool markMonth(ProcSql& sql, const QString& company, int ym, bool preClose, const QString& manNo)
{
    const Variant year(ym / 100), month(ym % 100);
    const Variant man = manNo.isEmpty() ? Variant::null() : Variant(manNo);
    // The condition on TotalCheckoutState makes test and mark one step, so a closed month is not
    // marked twice. A full closing also clears the pre-closed mark, so a month does not carry
    // both.
    const int64_t changed =
        preClose ? sql.execute(QStringLiteral("UPDATE TCC004 SET TotalBeforehandCheckoutMark = 1 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? "
                                              "AND COALESCE(TotalCheckoutState, 0) = 0"),
                               {company, year, month})
                 : sql.execute(QStringLiteral("UPDATE TCC004 SET TotalCheckoutState = 1, TotalCheckoutDt = ?, TotalCheckoutEmpNo = ?, "
                                              "TotalBeforehandCheckoutMark = 0 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? "
                                              "AND COALESCE(TotalCheckoutState, 0) = 0"),
                               {BusinessClock::now(), man, company, year, month});
    if (changed == 1) return true;
    // No row was changed: either the month's row exists and is already closed, which is the
    // caller's failure, or there is no row yet and one is inserted below.
    if (countOf(sql, QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ?"), {company, year, month}) > 0)
        return false;
    if (preClose)
        sql.execute(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState, TotalBeforehandCheckoutMark) VALUES (?, ?, ?, 0, 1)"),
                    {company, year, month});
    else
        sql.execute(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState, TotalCheckoutDt, TotalCheckoutEmpNo, "
                                   "TotalBeforehandCheckoutMark) VALUES (?, ?, ?, 1, ?, ?, 0)"),
                    {company, year, month, BusinessClock::now(), man});
    return true;
}

// Holds the company for the rest of the call's transaction, so that closings of it run one after the other.
bool lockCompany(ProcSql& sql, const QString& company)
{
    // Setting the column to itself changes no data but takes the row's write lock. It must run
    // inside the transaction and before the checks, or two closings could both pass them. Any
    // count other than one means the company does not exist.
    return sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {company}) == 1;
}

// A pre-closing files balances just as a full one does, which gives the next month something to
// build on when it is pre-closed in turn.
int closeMonth(ProcSql& sql, const QString& company, int ym, bool preClose, const QString& manNo)
{
    const Refusal refusal = closingRefusal(sql, company, ym, preClose);
    // Only these two refusals have results of their own; the others come back as Failed, and
    // ifCanAccount;1 tells them apart. Nothing has been written yet, so returning is enough.
    if (refusal.code == ClosingRefusals::AlreadyClosed) return ClosingResults::AlreadyClosed;
    if (refusal.code == ClosingRefusals::NotNextMonth) return ClosingResults::PreviousOpen;
    if (refusal.code != 0) return ClosingResults::Failed;
    // The old balances must go before the new ones are filed, or a month that was pre-closed
    // earlier would hold each subject twice. Later months go too, because they were built on the
    // figures being replaced.
    removeBalancesFrom(sql, company, ym);
    fileBalances(sql, company, ym, manNo);
    // This throws instead of returning a result, because the caller commits after any returned
    // result and the balances just written must not stay.
    if (!markMonth(sql, company, ym, preClose, manNo)) throw EDatabaseError(QStringLiteral("%1年%2月已结账。").arg(ym / 100).arg(ym % 100));
    removeStatementDataFrom(sql, company, ym);
    return ClosingResults::Done;
}

int reopenMonth(ProcSql& sql, const QString& company, int ym)
{
    // Only the last closed month can be reopened, since later closed months rest on its balances.
    // With no month closed the value is 0, which no valid month equals.
    if (lastClosedMonth(sql, company, false) != ym) return ClosingResults::Failed;
    removeBalancesFrom(sql, company, ym);
    // The later pre-closed months have just lost their balances, so their marks are taken back
    // with them.
    sql.execute(QStringLiteral("UPDATE TCC004 SET TotalBeforehandCheckoutMark = 0 WHERE ComNo = ? AND YearFen * 100 + MonthFen > ?"), {company, ym});
    if (sql.execute(QStringLiteral("UPDATE TCC004 SET TotalCheckoutState = 0, TotalCheckoutDt = NULL, TotalCheckoutEmpNo = NULL, "
                                   "TotalBeforehandCheckoutMark = 0 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND TotalCheckoutState = 1"),
                    {company, ym / 100, ym % 100}) != 1)
        return ClosingResults::Failed;
    removeStatementDataFrom(sql, company, ym);
    return ClosingResults::Done;
}

// A parameter without a value counts as false.
bool flag(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return !v.isEmpty() && v.toBool();
}

} // namespace

std::vector<ProcedureDefinition> monthClosingProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ifCanAccount;1"),
                   {returnValue(), input("@year", ftInteger), input("@month", ftInteger), input("@comNo", ftString, 30),
                    output("@ResultStr", ftString, 4000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireClientLogin(call);
                       ProcSql sql(call.connection());
                       // Asks for a full closing and writes nothing. No lock is taken, so the
                       // answer may be out of date when the closing is started; closeMonth
                       // therefore runs the same checks again.
                       const Refusal r = closingRefusal(sql, textParam(call, "@comNo").trimmed(), monthParam(call), false);
                       call.param(QStringLiteral("@ResultStr")).value = Variant(r.listed);
                       call.setReturnValue(r.code);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("AccountVoucher;1"),
                   {returnValue(), input("@year", ftInteger), input("@month", ftInteger), input("@comNo", ftString, 30), input("@JZMark", ftBoolean),
                    input("@YJZMark", ftBoolean), input("@TotalCheckoutEmpNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const int ym = monthParam(call);
                       // @JZMark chooses between closing and reopening, and @YJZMark only has
                       // effect when closing, so a reopening with both marks mixed up stays a
                       // reopening.
                       const bool close = flag(call, "@JZMark"), preClose = close && flag(call, "@YJZMark");
                       // Closing and reopening are separate rights, and the one tested follows the
                       // direction asked for.
                       const std::optional<OperatorLogin> login =
                           requireClosingRight(call, ym, close ? ClosingHandles::Close : ClosingHandles::Reopen);
                       // The login's own person takes precedence; the parameter is used only when
                       // the check of rights returned no login.
                       const QString manNo = login ? login->handlerNo.trimmed() : textParam(call, "@TotalCheckoutEmpNo").trimmed();
                       const QString company = textParam(call, "@comNo").trimmed();
                       ProcSql sql(call.connection());
                       // Opened before the lock, because the lock lasts only as long as the
                       // transaction does; an exception from here on leaves without reaching the
                       // commit.
                       db::Transaction tx(call.connection());
                       if (!lockCompany(sql, company)) throw EDatabaseError(QStringLiteral("公司“%1”不存在。").arg(company));
                       const int result = close ? closeMonth(sql, company, ym, preClose, manNo) : reopenMonth(sql, company, ym);
                       tx.commit();
                       call.setReturnValue(result);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
