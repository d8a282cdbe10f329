#include "database/procedures/payroll/PayrollReports.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// One employee's granted income of the months by kind: an operator sees his own
// employee's only (nothing when he has none), whatever he asks for; the super user anyone's.
std::unique_ptr<db::Cursor> personalIncome(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    QString employee = textParam(call, "@EmpNo").trimmed();
    if (const std::optional<OperatorLogin> login = requireClientLogin(call); login && !login->isSuperUser()) employee = login->handlerNo.trimmed();
    const QString kind = textParam(call, "@PaymentKindNo").trimmed();
    const int from = textParam(call, "@FromMonth").trimmed().toInt(), to = textParam(call, "@ToMonth").trimmed().toInt();
    return sql.open(QStringLiteral("SELECT CONVERT(VARCHAR(4), YEAR(V.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(V.OperationDt)), 2) AS YearMonth, "
                                   "V.IncomeKindNo, MAX(V.IncomeKindName) AS IncomeKindName, MAX(K.Sn) AS Sn, "
                                   "MAX(CASE WHEN ISNULL(K.PaymentKindNo, '') <> '' AND ISNULL(K.MinusPaymentKindNo, '') <> '' THEN 1 ELSE 0 END) AS Deduction, "
                                   "SUM(V.IncomeSum) AS IncomeSum, SUM(V.IncomeTaxSum) AS IncomeTaxSum, SUM(V.PaySum) AS PaySum "
                                   "FROM VCE002_1 V LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = V.IncomeKindNo "
                                   "WHERE V.GrantState = 1 AND V.IncomeManNo = ? AND ? <> '' AND (? = '' OR V.PaymentKindNo = ?) "
                                   "AND YEAR(V.OperationDt) * 100 + MONTH(V.OperationDt) BETWEEN ? AND ? "
                                   "GROUP BY YEAR(V.OperationDt), MONTH(V.OperationDt), V.IncomeKindNo ORDER BY 1, 4, 2"),
                    {Variant(employee), Variant(employee), Variant(kind), Variant(kind), Variant(from), Variant(to)});
}

} // namespace

std::vector<ProcedureDefinition> payrollReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCE001"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("IncomeManNo"), QStringLiteral("IncomeID")});
                   }});
    out.push_back({QStringLiteral("RCE001_1"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
                   }});
    out.push_back({QStringLiteral("RCE004"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("GrantDt"),
                                                  {QStringLiteral("GrantDt"), QStringLiteral("IncomeManNo"), QStringLiteral("GrantComNo")});
                   }});
    out.push_back({QStringLiteral("RCE003"),
                   {returnValue(), input("@EmpNo", ftString, 20), input("@PaymentKindNo", ftString, 20), input("@FromMonth", ftString, 6),
                    input("@ToMonth", ftString, 6)},
                   personalIncome});
    return out;
}

} // namespace orvia::procedures
