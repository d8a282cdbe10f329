#include "database/procedures/reports/StockStatisticsProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// A report of bill lines: the temporary table's rows that meet the terms.
ProcedureDefinition billLinesReport(const char* name)
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                           {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
            }};
}

} // namespace

std::vector<ProcedureDefinition> stockStatisticsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(billLinesReport("RBC013_02"));
    out.push_back(billLinesReport("RBC015_02"));
    out.push_back(billLinesReport("RBC011_02_Ex"));
    out.push_back(billLinesReport("RBC007_02_Ex"));
    return out;
}

} // namespace orvia::procedures
