/*
 * Answers whether a period, bill, asset, place or account is in a state that permits an operation,
 * and turns a user's permitted dates into limits. Most checks run one query or procedure and
 * reduce it to a yes or no; those for paid bills and disposed assets also show a notice before
 * refusing. CheckPendingBillsOfMonth builds a union over the bill tables and hands the open bills
 * back in the caller's data set. The permission functions share GetPopeDateRange, where the zero
 * date stands for no limit.
 */
#include "framework/data/checks/PeriodChecks.h"

#include "domain/bills/BillColumns.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/Permission.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

// "yyyy-mm-dd[ hh:nn:ss]" as the permission object gives it; the zero date when empty or malformed.
DateTime parsedTime(const QString& text)
{
    // The full form is tried first; failing that, the first ten characters are read as a date and
    // the rest is dropped. "2024-03-05" thus gives that day without a time.
    const QString t = text.trimmed();
    if (t.isEmpty()) return DateTime();
    const QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (dt.isValid()) return DateTime::fromQDateTime(dt);
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? DateTime::fromQDate(d) : DateTime();
}

bool isSet(const DateTime& d) { return !(d == DateTime()); }

} // namespace

bool IsAccountClosed(const QString& ComNo, const DateTime& Date, TADOConnection* Conn)
{
    // Only the return code 1 means closed; any other code, or none, counts as open.
    auto proc = bills::callProcedure(connectionOr(Conn), QStringLiteral("GetAccountMark;1"),
                                     {{QStringLiteral("@ComNo"), ComNo}, {QStringLiteral("@Date"), Variant(Date)}});
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) == 1;
}

// Returns true only if the query ran and found no open bill. False has two meanings: DataSet lists
// the open bills, or the system or its tables are unknown and DataSet was left as it was.
bool CheckPendingBillsOfMonth(const QString& System, TADODataSet& DataSet, const QString& ComNo, const DateTime& Date,
                              TADOConnection* Conn)
{
    QString kinds;
    const QString system = System.toUpper();
    if (system == u"JXC")
        kinds = QStringLiteral("TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_5,TBC028,TBC028_1,"
                               "TBC007,TBC011,TBC034,TBC036");
    else if (system == u"SCGL")
        kinds = QStringLiteral("TEC001,TEC001_1,TEC010,TEC005,TEC005_1");
    if (kinds.isEmpty()) return false;
    TADOConnection& conn = connectionOr(Conn);
    // The month is a half-open range. For 15 March 2024 it runs from 1 March up to but not
    // including 1 April, so bills entered late on the 31st are still counted.
    const QDate first(Date.date().year(), Date.date().month(), 1);
    const DateTime start = DateTime::fromQDate(first), end = DateTime::fromQDate(first.addMonths(1));
    // Read once and searched in memory for each kind, which saves a query per kind.
    auto tables = bills::openRows(conn, QStringLiteral("SELECT BlKindNo, TableName FROM TAS030"));
    QStringList parts;
    SqlArgs args;
    int n = 0;
    for (const QString& kind : kinds.split(u',')) {
        QString table;
        for (tables->First(); !tables->Eof(); tables->Next())
            if (tables->Fields(0).AsString().compare(kind, Qt::CaseInsensitive) == 0) table = tables->Fields(1).AsString().trimmed();
        // A kind with no table in TAS030 is left out of the union; the others are still checked.
        if (table.isEmpty()) continue;
        bills::identifier(table);
        const QString dateField = GetBillDateFieldName(kind);
        // For bills in TBC007 the state REA counts as open as well.
        const QString states = table.compare(u"TBC007", Qt::CaseInsensitive) == 0 ? QStringLiteral("'STA','INS','REA'")
                                                                                  : QStringLiteral("'STA','INS'");
        // All parts end up in one command, so the parameter names carry the part's number: K0, S0,
        // E0 for the first, K1, S1, E1 for the second.
        const QString k = QStringLiteral("K%1").arg(n), s = QStringLiteral("S%1").arg(n), e = QStringLiteral("E%1").arg(n);
        // Assemblies and splits keep their numbers in columns of their own.
        QString part = QStringLiteral("SELECT %7 AS BlNo, BlKindNo, BlProcStateNo, %1 AS OperationDt, '%2' AS TableName FROM %2 "
                                      "WHERE BlProcStateNo IN (%3) AND BlKindNo = :%4 AND %1 >= :%5 AND %1 < :%6")
                           .arg(dateField, table, states, k, s, e, domain::BillNumberColumn(kind));
        args.push_back({k, kind});
        args.push_back({s, Variant(start)});
        args.push_back({e, Variant(end)});
        // An empty company number sets no condition, so the bills of every company are looked at.
        if (!ComNo.isEmpty()) {
            const QString c = QStringLiteral("C%1").arg(n);
            part += QStringLiteral(" AND ComNo = :%1").arg(c);
            args.push_back({c, ComNo});
        }
        parts << part;
        // Counts only the parts added, so skipped kinds leave no gaps in the numbering.
        ++n;
    }
    if (parts.isEmpty()) return false;
    DataSet.Close();
    DataSet.SetConnection(&conn);
    DataSet.SetCommandText(QStringLiteral("SELECT TAS030.BlKindName, UnionTable.*, BlProcStateName FROM (%1) AS UnionTable "
                                          "LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = UnionTable.BlKindNo LEFT OUTER "
                                          "JOIN TAS032 ON TAS032.BlProcStateNo = UnionTable.BlProcStateNo")
                               .arg(parts.join(QStringLiteral(" UNION "))));
    // The values follow the command text because the parameters belong to that text.
    for (const auto& [name, value] : args) DataSet.Parameters().ParamByName(name).SetValue(value);
    DataSet.Open();
    return DataSet.IsEmpty();
}

bool CheckBillsNotPaid(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn)
{
    // With no bills there is nothing to refuse, and an empty IN list would not be valid SQL.
    if (BlNos.isEmpty()) return true;
    SqlArgs args{{QStringLiteral("Kind"), BlKindNo}};
    // Adds the bill numbers to args as it builds the list, so it has to run before args is passed
    // to the query.
    const QString in = inList(BlNos, QStringLiteral("B"), args);
    auto rows = bills::openRows(connectionOr(Conn),
                                QStringLiteral("SELECT BlNo, PayBN FROM TCC010 WHERE BlKindNo = :Kind AND BlNo IN ") + in +
                                    QStringLiteral(" AND PayBN IS NOT NULL AND PayBN <> '' ORDER BY ID"),
                                args);
    QStringList lines;
    for (rows->First(); !rows->Eof(); rows->Next())
        lines << QStringLiteral("单号为:") + rows->Fields(0).AsString() +
                     QStringLiteral("的单据已执行过付款操作，生成的付款单号为:") + rows->Fields(1).AsString();
    if (lines.isEmpty()) return true;
    // One line for each paid bill, so the user sees all of them in a single notice.
    ShowNotice(lines.join(QStringLiteral("\r\n")), QStringLiteral("提示"), MbIconInformation);
    return false;
}

bool CheckAssetsNotDisposed(TDataSet& DataSet, TADOConnection* Conn)
{
    TDataSet rows;
    // Walking a clone leaves the caller's data set on its current row.
    rows.Clone(DataSet);
    QStringList assets;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString a = rows.FieldByName(QStringLiteral("BankrollSysNo")).AsString();
        // Each asset is asked about once, however many rows name it; rows without an asset number
        // are passed over.
        if (!a.isEmpty() && !assets.contains(a)) assets << a;
    }
    if (assets.isEmpty()) return true;
    SqlArgs args;
    const QString in = inList(assets, QStringLiteral("A"), args);
    const QStringList disposed = columnValues(
        connectionOr(Conn), QStringLiteral("SELECT DISTINCT BankrollSysNo FROM TCD015 WHERE BankrollSysNo IN ") + in, args);
    if (disposed.isEmpty()) return true;
    ShowNotice(QStringLiteral("资产\"%1\"已被处置,不能进行调整操作!").arg(disposed.join(u',')), QStringLiteral("提示"),
               MbIconInformation);
    return false;
}

// A transfer in TBA016 counts for both the place it left and the place it reached. Rows with
// quantity 0 don't make a place used.
bool IsDepositaryUnused(const QString& DepositaryNo, TADOConnection* Conn)
{
    // Any movement row with a quantity names the place as used, even when the movements net to zero.
    const QStringList used = columnValues(
        connectionOr(Conn),
        QStringLiteral("SELECT DepositaryNo FROM (SELECT DepositaryNo, Num FROM TBC014 UNION ALL SELECT DepositaryNo, "
                       "-Num FROM TBC016 UNION ALL SELECT MoveOutDepositaryNo, -Num FROM TBA016 UNION ALL SELECT "
                       "MoveInDepositaryNo, Num FROM TBA016) AS Moves WHERE Num <> 0 AND DepositaryNo = :Place"),
        {{QStringLiteral("Place"), DepositaryNo}});
    return used.isEmpty();
}

// One matching row settles the question, hence TOP 1; an empty result means that TCB002 doesn't
// name the account.
bool IsSquareManAccountUsed(const QString& AccountNo, TADOConnection* Conn)
{
    return !firstValue(connectionOr(Conn),
                       QStringLiteral("SELECT TOP 1 SquareManAccountNo FROM TCB002 WHERE SquareManAccountNo = :Acc"),
                       {{QStringLiteral("Acc"), AccountNo}})
                .isEmpty();
}

bool IsAccountStopped(const QString& AccountNo, TADOConnection* Conn)
{
    return firstValue(connectionOr(Conn),
                      QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE StopUseState = 0 AND AccountNo = :Acc"),
                      {{QStringLiteral("Acc"), AccountNo}})
               .toIntOr(0) > 0;
}

// The budget's balance less the other applications drawn on it. With a balance of 1000 and other
// applications of 300, the result is 700.
Currency GetBudgetApplyBalance(const QString& BlNo, const QString& BudgetBlNo, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    auto budget = bills::openRows(conn, QStringLiteral("SELECT BlNo, Balance FROM VCA002_04 WHERE BlNo = :Budget"),
                                  {{QStringLiteral("Budget"), BudgetBlNo}});
    Currency balance;
    // Unless exactly one budget row is found, the balance stays zero and the result can be
    // negative: 0 less 300 gives -300.
    if (budget->RecordCount() == 1) balance = budget->FieldByName(QStringLiteral("Balance")).AsCurrency();
    // Leaves out this bill itself and applications that already have a TCB002 row made from them.
    // The IS NOT NULL test is needed because a single null in a NOT IN list would reject every
    // row.
    const Variant applied = firstValue(
        conn,
        QStringLiteral("SELECT ISNULL(SUM(ApplyPaySum), 0) AS SQSum FROM TCB020 WHERE BlNo <> :No AND BudgetBlNo = :Budget "
                       "AND BlNo NOT IN (SELECT OriginBlNo FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo IS NOT NULL)"),
        {{QStringLiteral("No"), BlNo}, {QStringLiteral("Budget"), BudgetBlNo}});
    return balance - (applied.isEmpty() ? Currency() : applied.toCurrency());
}

void GetPopeDateRange(IPermission& Permission, int ObjectNo, int HandleNo, DateTime& Start, DateTime& End)
{
    Start = parsedTime(Permission.GetStartTimeList(ObjectNo, HandleNo));
    End = parsedTime(Permission.GetEndTimeList(ObjectNo, HandleNo));
}

// Months are compared as one running number, so year ends need no special case: March 2024 is 2024
// * 12 + 3 - 1 = 24290. MonthIndexOf must count in the same way.
QString BuildPopeMonthWhere(IPermission& Permission, int ObjectNo, int HandleNo)
{
    DateTime start, end;
    GetPopeDateRange(Permission, ObjectNo, HandleNo, start, end);
    // Always true, so that each limit can be appended with "and" and the text is a valid condition
    // even without limits.
    QString where = QStringLiteral(" 1=1 ");
    if (isSet(start)) where += QStringLiteral(" and (YearFen * 12 + MonthFen - 1) >= %1").arg(MonthIndexOf(start));
    if (isSet(end)) where += QStringLiteral(" and (YearFen * 12 + MonthFen - 1) <= %1").arg(MonthIndexOf(end));
    return where;
}

// Gives an empty text when there is no limit, unlike the month version, so a caller must not put
// WHERE or "and" before it unchecked. Limits in 2023 and 2024 give ID>='2023' and ID<='2024'.
QString BuildPopeYearWhere(IPermission& Permission, int ObjectNo, int HandleNo)
{
    DateTime start, end;
    GetPopeDateRange(Permission, ObjectNo, HandleNo, start, end);
    QStringList parts;
    if (isSet(start)) parts << QStringLiteral(" ID>='%1'").arg(start.date().year());
    if (isSet(end)) parts << QStringLiteral(" ID<='%1'").arg(end.date().year());
    return parts.join(QStringLiteral(" and "));
}

bool IsDateInPopeRange(IPermission& Permission, int ObjectNo, int HandleNo, const DateTime& Date)
{
    DateTime start, end;
    GetPopeDateRange(Permission, ObjectNo, HandleNo, start, end);
    // The start counts by whole months: with a start of 20 March, 5 March is still accepted. The
    // end below is compared exactly, time included.
    if (isSet(start) && MonthIndexOf(start) > MonthIndexOf(Date)) return false;
    if (isSet(end) && end < Date) return false;
    return true;
}

} // namespace orvia::checks
