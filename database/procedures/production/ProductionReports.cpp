#include "database/procedures/production/ProductionReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> productionReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("REC001"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OrderDt"),
                                                  {QStringLiteral("OrderBlNo"), QStringLiteral("ArrangeBlNo"),
                                                   QStringLiteral("DrawWorkingProNo"), QStringLiteral("InclusivePrdNo")});
                   }});
    return out;
}

} // namespace orvia::procedures
