#include "database/procedures/sales/SalesReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

std::unique_ptr<db::Cursor> serviceOrderLines(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                               {QStringLiteral("BlNo"), QStringLiteral("RowNo")});
}

} // namespace

std::vector<ProcedureDefinition> salesReportProcedures()
{
    return {{QStringLiteral("RBB001_07"),
             {returnValue(), input("@Where", ftString, 8000), input("@ViewName", ftString, 100)},
             serviceOrderLines}};
}

} // namespace orvia::procedures
