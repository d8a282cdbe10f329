#include "database/procedures/payroll/PayrollReports.h"

#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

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
    return out;
}

} // namespace orvia::procedures
