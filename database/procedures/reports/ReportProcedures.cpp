/*
 * Builds the result of the external-unit report, one row for each unit of TAF071 in code order.
 * The cursor gets its full column list first and is then filled from one query, with the month,
 * the texts and the defaults worked out row by row. An empty run returns the same cursor before
 * the database is read.
 */
#include "database/procedures/reports/ReportProcedures.h"

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

// Every report result carries the row number, the level columns' place and
// the detail mark, so that the report's grid has its structure even empty.
std::unique_ptr<db::Cursor> exteriorUnits(const ProcedureCall& call)
{
    // addRow below passes its values by position, so a column added or moved here needs the same
    // change there.
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
        column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger), column("CAUnitNo", ftString, 20),
        column("CAUnitCode", ftString, 20), column("CAUnitNm", ftString, 100), column("AreaName", ftString, 50),
        column("TypeName", ftString, 20), column("StateName", ftString, 10), column("UnitCount", ftInteger),
        column("CreditSumLimit", ftCurrency), column("Start1Dt", ftDateTime)});
    if (call.param(QStringLiteral("@EmptyRun")).value.toIntOr(0) == 1)
        return rows;
    ProcSql sql(call.connection());
    // Outer joins keep a unit whose area or kind has no matching row.
    auto units = sql.open(QStringLiteral(
        "SELECT U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, A.AdminAreaName, T.CAUnitTypeName, U.StopUseState, "
        "U.CreditSumLimit, U.Start1Dt FROM TAF071 U LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = U.ExteriorUnitAreaNo "
        "LEFT OUTER JOIN TAS020 T ON T.CAUnitTypeNo = U.CAUnitTypeNo ORDER BY U.CAUnitCode"));
    int id = 0;
    while (units->next()) {
        const Variant start = units->value(7);
        const QString ym = start.isEmpty() ? QString() : start.toDateTime().toString(QStringLiteral("yyyyMM"));
        // A start in March 2024 gives the text "202403" and the number 202403; without a start the
        // text is empty and the number null. UnitCount is 1 in each row, so its sum over a group
        // is the group's number of units.
        rows->addRow({++id, QString(), 100, ym, ym.isEmpty() ? Variant::null() : Variant(ym.toInt()), units->value(0),
                      units->value(1), units->value(2), units->isNull(3) ? Variant(QStringLiteral("未分地域")) : units->value(3),
                      units->value(4), Variant(units->value(5).toIntOr(0) == 1 ? QStringLiteral("在用") : QStringLiteral("停用")),
                      1, units->isNull(6) ? Variant(Currency()) : Variant(units->value(6).toCurrency()), start});
    }
    return rows;
}

} // namespace

std::vector<ProcedureDefinition> reportProcedures()
{
    return {{QStringLiteral("RptExteriorUnits"), {returnValue(), input("@EmptyRun", ftInteger)}, exteriorUnits}};
}

} // namespace orvia::procedures
