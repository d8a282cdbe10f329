#include "modules/customers/credit/CreditRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/DateTime.h"

namespace orvia::modules::customers {

namespace {

constexpr int AuditHandle = 223;
const QString ControlCheck = QStringLiteral("TAF071_CRED");

void setControlFlag(TADOConnection& connection, const QStringList& customers, bool on)
{
    bills::SqlArgs args{{QStringLiteral("On"), Variant(on ? 1 : 0)}};
    const QString in = inList(customers, args);
    bills::execute(connection, QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = :On WHERE CAUnitNo IN (%1)").arg(in), args);
}

} // namespace

void addCreditLines(TADOConnection& connection, const QStringList& customers, const CreditLineValues& values, const QString& maker)
{
    std::vector<std::pair<QString, CreditLineValues>> rows;
    for (const QString& customer : customers) rows.emplace_back(customer, values);
    addCreditLineRows(connection, rows, maker);
}

void addCreditLineRows(TADOConnection& connection, const std::vector<std::pair<QString, CreditLineValues>>& rows, const QString& maker)
{
    if (rows.empty()) return;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 201));
    QStringList customers;
    for (const auto& row : rows) {
        const CreditLineValues& values = row.second;
        Variant number;
        TBillNumber(&connection, CreditLineKind, 2).GetSaveBillNo(1, number);
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                                      "VolidPeriod, OperationDeptList, StopUseState, OperationCom, WorkoutManNo, AuditState) "
                                      "VALUES (:No, :Fixed, :Cust, :Sum, :Period, :Until, :Depts, 1, :Com, :Maker, 0)"),
                       {{QStringLiteral("No"), number},
                        {QStringLiteral("Fixed"), Variant(values.fixed ? 1 : 0)},
                        {QStringLiteral("Cust"), Variant(row.first)},
                        {QStringLiteral("Sum"), Variant(values.sum)},
                        {QStringLiteral("Period"), Variant(values.periodDays)},
                        {QStringLiteral("Until"), Variant(DateTime::fromQDate(values.validUntil))},
                        {QStringLiteral("Depts"), nullIfEmpty(values.departments)},
                        {QStringLiteral("Com"), nullIfEmpty(values.company)},
                        {QStringLiteral("Maker"), nullIfEmpty(maker)}});
        if (!customers.contains(row.first)) customers << row.first;
    }
    setControlFlag(connection, customers, true);
    scope.commit();
}

void grantCredit(TADOConnection& connection, const QStringList& customers)
{
    if (customers.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 201));
    setControlFlag(connection, customers, true);
    scope.commit();
}

void cancelCredit(TADOConnection& connection, const QStringList& customers)
{
    if (customers.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 204));
    setControlFlag(connection, customers, false);
    bills::SqlArgs args;
    const QString in = inList(customers, args);
    bills::execute(connection, QStringLiteral("DELETE FROM TAF217 WHERE CustNo IN (%1)").arg(in), args);
    scope.commit();
}

void auditCreditLine(TADOConnection& connection, const QString& line, bool audit, const QString& auditor)
{
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, AuditHandle));
    bills::execute(connection, QStringLiteral("UPDATE TAF217 SET AuditState = :State, AuditMan = :Man WHERE CredStandingNo = :No"),
                   {{QStringLiteral("State"), Variant(audit ? 1 : 0)},
                    {QStringLiteral("Man"), audit ? nullIfEmpty(auditor) : Variant::null()},
                    {QStringLiteral("No"), Variant(line)}});
    scope.commit();
}

void setCreditLineInUse(TADOConnection& connection, const QString& line, bool inUse)
{
    writeUseState(connection, CreditLineKind, QStringLiteral("TAF217"), QStringLiteral("CredStandingNo"), line, inUse, CreditLineKind,
                  inUse ? QStringLiteral("START") : QStringLiteral("STOP"));
}

void setCreditControl(TADOConnection& connection, const std::map<QString, bool>& flags)
{
    if (flags.empty()) return;
    QStringList on, off;
    for (const auto& [unit, flag] : flags) (flag ? on : off) << unit;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 203));
    if (!on.isEmpty()) setControlFlag(connection, on, true);
    if (!off.isEmpty()) setControlFlag(connection, off, false);
    for (const QString& unit : off) queueCustomerCheck(connection, ControlCheck, unit, QStringLiteral("SAVE"));
    scope.commit();
}

} // namespace orvia::modules::customers
