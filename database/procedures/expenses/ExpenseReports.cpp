#include "database/procedures/expenses/ExpenseReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/procedures/reports/StockStatisticsProcedures.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> expenseReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCA004Ex"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@DateKind", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString table = textParam(call, "@ViewName");
                       if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                       ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                       addOperatorLimits(call, sql, QStringLiteral("TCA004Report"), terms, {QStringLiteral("ComNo"), QStringLiteral("DeptNo"),
                                                                                             QStringLiteral("EmpNo")});
                       const QString day = intParam(call, "@DateKind") == 1 ? QStringLiteral("RenderAccountDt") : QStringLiteral("pDt");
                       return ReportRowsOf(sql, table, terms, day, {day, QStringLiteral("ChargeExpenseNo")});
                   }});
    return out;
}

} // namespace orvia::procedures
