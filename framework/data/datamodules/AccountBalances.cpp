/*
 * Answers questions about company accounts from the database and starts three stored procedures
 * there, all on RoutineConnection(). The payment test reads the account's minus mark first and
 * needs the computed balance only when that mark does not settle the matter. Balances are summed
 * from the movements at each call and not cached here, so a result holds only for the moment it
 * was read.
 */
#include "framework/data/datamodules/AccountBalances.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "domain/funds/SingleCount.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

std::unique_ptr<TADODataSet> rows(const QString& text, const SqlArgs& args = {})
{
    return bills::openRows(RoutineConnection(), text, args);
}

// SUM over no rows yields null in SQL, so null has to count as zero for accounts without
// movements.
Currency money(const TField& field) { return field.IsNull() ? Currency() : field.AsCurrency(); }

// The field name becomes part of the SQL text, so pass only fixed column names. Ordering by
// AccountNo makes the number and the company come from the same account when several are marked.
QString totalAccountField(const char* field)
{
    auto found = rows(QStringLiteral("SELECT TOP 1 %1 FROM TAC009 WHERE TotalAccountMark = 1 ORDER BY AccountNo")
                          .arg(QLatin1String(field)));
    return found->IsEmpty() ? QString() : found->Fields(0).AsString();
}

} // namespace

// Needs exactly one row for the account and raises otherwise. With a balance of 100, an amount of
// 100 leaves 0 and passes, while 100.01 does not.
bool IsAccountBalanceEnough(const QString& accountNo, bool force, Currency amount)
{
    auto account = rows(QStringLiteral("SELECT ISNULL(MinusBalanceMark, 0) AS MinusBalanceMark FROM TAC009 "
                                       "WHERE AccountNo = :No"),
                        {{QStringLiteral("No"), Variant(accountNo)}});
    if (account->RecordCount() != 1) throw Exception(QStringLiteral("在基础表中未找到对应的账户"));
    const TField& minus = account->Fields(0);
    if (!minus.IsNull() && minus.AsInteger() == 1 && !force) return true;
    return GetAccountBalance(accountNo, GetServerDateTime()) - amount >= Currency();
}

// The time within `day` does not matter: any time on the 5th gives the start of the 6th as the
// limit, which itself is excluded.
Currency GetAccountBalance(const QString& accountNo, DateTime day)
{
    // Settled "not after the day" whatever time the settlement carries: before
    // the next day's start.
    const DateTime nextDay = DateTime::fromQDate(day.date().addDays(1));
    // An aggregate without GROUP BY returns one row even when no movement matches, so an account
    // without movements still gets its opening balance.
    auto found = rows(QStringLiteral(
                          "SELECT (SELECT AccountStartBalance FROM TAC009 WHERE AccountNo = :No) AS StartBalance, "
                          "SUM(ReceiveSum) AS ReceiveSum, SUM(PaySum) AS PaySum FROM vcb00_127 "
                          "WHERE AccountNo = :No AND SquareDt < :NextDay AND ") +
                          funds::singleCountCondition(funds::SingleCount::Books),
                      {{QStringLiteral("No"), Variant(accountNo)}, {QStringLiteral("NextDay"), Variant(nextDay)}});
    if (found->IsEmpty()) return {};
    return money(found->Fields(0)) + money(found->Fields(1)) - money(found->Fields(2));
}

// Receipts and payments are confirmed separately, so one row of the view may count on one side
// only; the unconfirmed side adds 0.
Currency GetComInternalBalance(const QString& comNo)
{
    auto found = rows(QStringLiteral("SELECT SUM(CASE WHEN GathAffirm = 1 THEN GathSum ELSE 0 END) AS GathSum, "
                                     "SUM(CASE WHEN PayAffirm = 1 THEN PaySum ELSE 0 END) AS PaySum "
                                     "FROM VCB017_1 WHERE ComNo = :Com"),
                      {{QStringLiteral("Com"), Variant(comNo)}});
    if (found->IsEmpty()) return {};
    return money(found->Fields(0)) - money(found->Fields(1));
}

QString GetTotalAccountNo() { return totalAccountField("AccountNo"); }
QString GetTotalAccountComNo() { return totalAccountField("ComNo"); }

bool IsAccountUsed(const QString& tableName, const QString& accountNo)
{
    // A transfer names an account on its paying and on its receiving side.
    const bool transfers = tableName.trimmed().compare(QLatin1String("TCB007"), Qt::CaseInsensitive) == 0;
    if (transfers)
        return ExistsRecord(tableName, QStringLiteral("PayAccountNo = :No OR GathAccountNo = :Gath"),
                            {{QStringLiteral("No"), Variant(accountNo)}, {QStringLiteral("Gath"), Variant(accountNo)}}, QStringLiteral("ID"));
    return ExistsRecord(tableName, QStringLiteral("AccountNo = :No"), {{QStringLiteral("No"), Variant(accountNo)}}, QStringLiteral("ID"));
}

// Stops at the first table that holds the account.
bool IsAccountUsedByBills(const QString& accountNo)
{
    for (const char* table : {"TCB001", "TCB002", "TCB007"})
        if (IsAccountUsed(QLatin1String(table), accountNo)) return true;
    return false;
}

// The result is true or an exception, never false. Whatever goes wrong, including in the
// preparation, is replaced by one fixed message, so the database's own text does not reach the
// caller.
bool RunAutoVerify(const QString& verifyType)
{
    try {
        TADOStoredProc proc;
        proc.Prepare(RoutineConnection(), QStringLiteral("CAAutoVerify;1"));
        TvqDM* dm = TvqDM::Instance();
        // Without a data module there is no logged-in operator, and the procedure receives null.
        proc.Parameters().ParamByName(QStringLiteral("@OperationEmpNo"))
            .SetValue(dm ? Variant(dm->LoginInfo.HandlerNo) : Variant::null());
        proc.Parameters().ParamByName(QStringLiteral("@VerifyType")).SetValue(verifyType);
        proc.ExecProc();
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("自动核销计算失败"));
    }
    return true;
}

// The caller owns the dataset and finds it open on return; errors are not caught here.
void OpenCreditStanding(const QString& caUnitNo, TADOStoredProc& procDataSet)
{
    procDataSet.Prepare(RoutineConnection(), QStringLiteral("checkcreditstanding"));
    procDataSet.Parameters().ParamByName(QStringLiteral("@CAUnitNo")).SetValue(caUnitNo);
    procDataSet.Open();
}

// Failures of any kind are swallowed, so a caller cannot tell whether the totals were refreshed.
void RunGetTotal()
{
    try {
        TADOStoredProc proc;
        proc.Prepare(RoutineConnection(), QStringLiteral("GetTotal"));
        proc.ExecProc();
    } catch (...) {
        // The totals are refreshed again at the next login.
    }
}

} // namespace orvia
