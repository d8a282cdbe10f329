#include "database/procedures/reports/ReportProcedures.h"

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

// Every report result carries the row number, the level columns' place and
// the detail mark, so that the report's grid has its structure even empty.
std::unique_ptr<db::Cursor> exteriorUnits(const ProcedureCall& call)
{
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
        column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger), column("CAUnitNo", ftString, 20),
        column("CAUnitCode", ftString, 20), column("CAUnitNm", ftString, 100), column("AreaName", ftString, 50),
        column("TypeName", ftString, 20), column("StateName", ftString, 10), column("UnitCount", ftInteger),
        column("CreditSumLimit", ftCurrency), column("Start1Dt", ftDateTime)});
    if (call.param(QStringLiteral("@EmptyRun")).value.toIntOr(0) == 1)
        return rows;
    ProcSql sql(call.connection());
    auto units = sql.open(QStringLiteral(
        "SELECT U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, A.AdminAreaName, T.CAUnitTypeName, U.StopUseState, "
        "U.CreditSumLimit, U.Start1Dt FROM TAF071 U LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = U.ExteriorUnitAreaNo "
        "LEFT OUTER JOIN TAS020 T ON T.CAUnitTypeNo = U.CAUnitTypeNo ORDER BY U.CAUnitCode"));
    int id = 0;
    while (units->next()) {
        const Variant start = units->value(7);
        const QString ym = start.isEmpty() ? QString() : start.toDateTime().toString(QStringLiteral("yyyyMM"));
        rows->addRow({++id, QString(), 100, ym, ym.isEmpty() ? Variant::null() : Variant(ym.toInt()), units->value(0),
                      units->value(1), units->value(2), units->isNull(3) ? Variant(QStringLiteral("未分地域")) : units->value(3),
                      units->value(4), Variant(units->value(5).toIntOr(0) == 1 ? QStringLiteral("在用") : QStringLiteral("停用")),
                      1, units->isNull(6) ? Variant(Currency()) : Variant(units->value(6).toCurrency()), start});
    }
    return rows;
}

// The items of a statement in print order with the marks its print reads:
// heading rows without values, rows starting a new block of columns, rows
// never printed. The first text parameter names the statement; the second is
// read when the first has no items. Without a number the rows are only typed.
std::unique_ptr<db::Cursor> reportTree(const ProcedureCall& call)
{
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ReportProjNo", ftString, 30), column("ReportProjName", ftString, 100), column("TextMark", ftBoolean),
        column("IfColumnbreakStart", ftBoolean), column("NoPrintMark", ftBoolean)});
    ProcSql sql(call.connection());
    for (const ProcedureParameter& p : call.parameters()) {
        if (p.direction == pdReturnValue)
            continue;
        const QString number = p.value.toStringOr(QString()).trimmed();
        if (number.isEmpty())
            continue;
        auto items = sql.open(QStringLiteral("SELECT ReportProjNo, ReportProjName, TextMark, IfColumnbreakStart, NoPrintMark "
                                             "FROM TAF221 WHERE ReportNo = ? ORDER BY ListSn, ID"),
                              {number});
        bool found = false;
        while (items->next()) {
            found = true;
            rows->addRow({items->value(0), items->value(1), Variant(items->value(2).toIntOr(0) != 0),
                          Variant(items->value(3).toIntOr(0) != 0), Variant(items->value(4).toIntOr(0) != 0)});
        }
        if (found)
            break;
    }
    return rows;
}

} // namespace

std::vector<ProcedureDefinition> reportProcedures()
{
    return {{QStringLiteral("RptExteriorUnits"), {returnValue(), input("@EmptyRun", ftInteger)}, exteriorUnits},
            {QStringLiteral("GetReportTreeEx"), {returnValue(), input("@ReportNo", ftString, 30), input("@ReportNo2", ftString, 30)},
             reportTree}};
}

} // namespace orvia::procedures
