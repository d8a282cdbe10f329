#include "database/procedures/sales/SalesReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/sales/PriceAdjustmentReport.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// The order lines of the report's temporary table that meet the condition, by date, order and line.
std::unique_ptr<db::Cursor> orderLines(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                               {QStringLiteral("BlNo"), QStringLiteral("RowNo")});
}

// The orders of the report's temporary table that meet the condition, by date and number.
std::unique_ptr<db::Cursor> orders(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                               {QStringLiteral("BlNo")});
}

} // namespace

std::vector<ProcedureDefinition> salesReportProcedures()
{
    // The service lines ("服务销售订单统计表"), the goods lines ("销售订单商品统计表"), the kits ("成套商品销售统计表")
    // and the instalment plans ("合同回款情况统计表").
    std::vector<ProcedureDefinition> out;
    for (const char* name : {"RBB001_07", "RBB001_02_Ex", "RBB001_05", "RBB001_06"})
        out.push_back({QString::fromLatin1(name), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)}, orderLines});
    // The profit transfers by party ("利润调拨报表"), by business date and number.
    out.push_back({QStringLiteral("RPO_TBB017_Money"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("AscrpYearMonth"),
                                                  {QStringLiteral("BlNo")});
                   }});
    // The sales invoices issued ("销售发票统计表"), by date of issue and number; what the parties' sales left to
    // invoice ("销售发票结存表"), by party and business day (a party's opening row first).
    out.push_back({QStringLiteral("RBB003_01"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("MakeOutDt"),
                                                  {QStringLiteral("InvNo")});
                   }});
    out.push_back({QStringLiteral("RBB003"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("ComNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("CAUnitNo"),
                                                   QStringLiteral("OperationDt"), QStringLiteral("BlNo")});
                   }});
    // The sales rebates granted ("销售返款产生统计表"), by the day chosen (@DateField "PDt" or "FDt"); the rebate
    // balance ("销售返款结存表"), by company, customer, brand class and day (the opening row first).
    out.push_back({QStringLiteral("RPO_TBB007_1_Money"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@DateField", ftString, 10)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       const QString day = textParam(call, "@DateField").trimmed().compare(u"FDt", Qt::CaseInsensitive) == 0
                                               ? QStringLiteral("FDt")
                                               : QStringLiteral("PDt");
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), day,
                                                  {QStringLiteral("BlNo"), QStringLiteral("ID")});
                   }});
    out.push_back({QStringLiteral("PRO_TBB001_02_Ex"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("ComNo"), QStringLiteral("CAUnitNo"), QStringLiteral("BrdClsNo"),
                                                   QStringLiteral("OperationDt"), QStringLiteral("BlNo")});
                   }});
    // The orders ("销售订单统计表"); @Apport asks the open amounts by the order of the receipts rather than by
    // their verifications, which comes to the same while no receipt reaches an order.
    out.push_back({QStringLiteral("RBB001_04"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@Apport", ftBoolean)},
                   orders});
    // The price-adjustment profit and loss ("商品调价损益表"), over the tables themselves.
    out.push_back(priceAdjustmentReportProcedure());
    return out;
}

} // namespace orvia::procedures
