/*
 * Works out which month a company may cost next, tests whether a chosen month can be costed, and
 * runs the server procedures that do it. A CostingPeriod carries the month through these steps,
 * and the company's day mark selects the procedure set. RunCostingProcedures does not test the
 * month itself, so callers need CheckCostingMonth first. Closing states come from TCC004 and
 * account start dates from TAF022.
 */
#include "modules/inventory-reports/costing/CostingMonth.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia::modules::inventory_reports {

namespace {


// A month without a row, or with a null state, counts as open. The column name is put into the
// text because SQL parameters can stand only for values; the callers pass fixed names.
bool monthClosed(TADOConnection& connection, const QString& company, const QDate& month, const QString& stateField)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT %1 AS Closed FROM TCC004 WHERE ComNo = :Com AND YearFen = :Y AND MonthFen = :M").arg(stateField),
                                {{QStringLiteral("Com"), company}, {QStringLiteral("Y"), month.year()}, {QStringLiteral("M"), month.month()}});
    return !rows->IsEmpty() && !rows->FieldByName(QStringLiteral("Closed")).IsNull() && rows->FieldByName(QStringLiteral("Closed")).AsBoolean();
}

} // namespace

// The period's last date is the start of the last day, not its end: for February 2024 it runs from
// 1 to 29 February, both at midnight. The month must be 1 to 12 to give a valid date.
CostingPeriod costingPeriodOf(int year, int month)
{
    const QDate first(year, month, 1);
    return {year, month, DateTime::fromQDate(first), DateTime::fromQDate(first.addMonths(1).addDays(-1))};
}

// The caller binds :First, :Next and :Carried. For March 2024 these are 1 March, 1 April and 29
// February: the half-open range keeps bills with a time on 31 March, while TBC031 rows count only
// when dated exactly on the carried day.
QString UncostedOfMonthCondition()
{
    return QStringLiteral("((OperationDt >= :First AND OperationDt < :Next AND BlKindNo <> 'TBC031') OR (OperationDt = :Carried AND "
                          "BlKindNo = 'TBC031'))");
}

DateTime CarriedDateOf(const CostingPeriod& period) { return DateTime::fromQDate(period.first.date().addDays(-1)); }

// The month after the latest closed one wins, so a closed December 2023 gives 1 January 2024. With
// no closed month, or an invalid one, the account start date is used with its day kept and its
// time dropped; without that either, the result is empty.
std::optional<DateTime> GetCostingStartDate(TADOConnection& connection, const QString& company)
{
    auto closed = bills::openRows(connection,
                                  QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = :Com AND OperationCheckoutState = 1 "
                                                 "ORDER BY YearFen DESC, MonthFen DESC"),
                                  {{QStringLiteral("Com"), company}});
    if (!closed->IsEmpty()) {
        const QDate month(closed->FieldByName(QStringLiteral("YearFen")).AsInteger(), closed->FieldByName(QStringLiteral("MonthFen")).AsInteger(), 1);
        if (month.isValid()) return DateTime::fromQDate(month.addMonths(1));
    }
    auto start = bills::openRows(connection,
                                 QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :Com AND StartAccountDt IS NOT NULL"),
                                 {{QStringLiteral("Com"), company}});
    if (start->IsEmpty()) return std::nullopt;
    return DateTime::fromQDate(start->FieldByName(QStringLiteral("StartAccountDt")).AsDateTime().date());
}

// Trimming matters because costingProceduresOf compares the whole mark: "M" with a trailing blank
// would select the other set.
QString CalDayMarkOf(TADOConnection& connection, const QString& company) { return GetCalCostMark(connection, company).text1.trimmed(); }

// Returns an empty string when the month may be costed, otherwise the message to show. The
// production flag switches both the start date and the closing state, so the two always belong
// together.
QString CheckCostingMonth(TADOConnection& connection, const QString& company, const CostingPeriod& period, bool production)
{
    const QString startField = production ? QStringLiteral("ProduceStartAccountDt") : QStringLiteral("StartAccountDt");
    const QString stateField = production ? QStringLiteral("ProduceCheckoutState") : QStringLiteral("OperationCheckoutState");
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT %1 AS Dt, ComNm FROM TAF022 WHERE ComNo = :Com AND StopUseState = 1").arg(startField),
                                {{QStringLiteral("Com"), company}});
    if (rows->IsEmpty() || rows->FieldByName(QStringLiteral("Dt")).IsNull())
        return QStringLiteral("\"%1\"没有开账日期，不能进行成本计算！").arg(rows->IsEmpty() ? QString() : rows->FieldByName(QStringLiteral("ComNm")).AsString().trimmed());
    const QString name = rows->FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
    const QDate started = rows->FieldByName(QStringLiteral("Dt")).AsDateTime().date();
    // Comparing first days lets a company that started on 15 March cost the whole of March.
    const QDate startMonth(started.year(), started.month(), 1);
    const QDate month = period.first.date();
    if (startMonth > month)
        return QStringLiteral("\"%1\"时间不能小于开账日期，当前开账日期是%2年%3月").arg(name).arg(started.year()).arg(started.month());
    if (monthClosed(connection, company, month, stateField)) return QStringLiteral("“%1”本月己结账，不能进行成本计算！").arg(name);
    // The starting month has no predecessor to close; every later one needs the month before it
    // closed. With a start in March, April is refused until March is closed.
    if (startMonth < month && !monthClosed(connection, company, month.addMonths(-1), stateField))
        return QStringLiteral("“%1”上月还没有结账，不能进行成本计算！").arg(name);
    return {};
}

CostingProcedures costingProceduresOf(const QString& dayMark)
{
    // Any mark other than exactly "M", an empty one included, takes the second set.
    if (dayMark == u"M")
        return {QStringLiteral("Cost_Calcu_OPERATION;1"), QStringLiteral("Cost_DivStock2"), QStringLiteral("Cost_GetInitialValue"),
                QStringLiteral("Cost_MinusStock2;1")};
    return {QStringLiteral("Cost_Calcu_OPERATION_1;1"), QStringLiteral("Cost_DivStock_1"), QStringLiteral("Cost_GetInitialValue_1"),
            QStringLiteral("Cost_MinusStock_1;1")};
}

void RunCostingProcedures(TADOConnection& connection, const QString& company, const CostingPeriod& period, const QString& dayMark)
{
    const CostingProcedures procs = costingProceduresOf(dayMark);
    const bills::SqlArgs args{{QStringLiteral("@ComNo"), company}, {QStringLiteral("@Date"), Variant(period.last)}};
    // The calculation, division, write-backs and log entry share one transaction, so the success
    // note is committed together with the figures it reports. An exception on the way leaves
    // before the commit.
    TADOTransaction run(connection);
    bills::callProcedure(connection, procs.calculation, args);
    bills::callProcedure(connection, procs.division, args);
    bills::callProcedure(connection, QStringLiteral("Cost_WriteBackForOperation;1"), {});
    bills::callProcedure(connection, QStringLiteral("Cost_WriteBackForMade;1"), {});
    TOperationLogByDB log(&connection);
    log.SetBlKindNo(QStringLiteral("进销存成本计算"));
    log.SetBlNo(QString());
    log.SetOperation(QStringLiteral("进销存成本计算"));
    log.SetNote(QStringLiteral("进销存成本计算成功"));
    log.Write();
    run.commit();
    // Taken only after the commit, when the log entry written above is final.
    log.TakeQueuedAnswer();
}

void ExportCostingList(TDBGrid& grid, const QString& caption)
{
    // The time down to the millisecond keeps the suggested names of successive exports apart, as
    // in 20240305140709123.
    ExportGridWithSaveDlg(grid, caption + BusinessClock::now().toQDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

} // namespace orvia::modules::inventory_reports
