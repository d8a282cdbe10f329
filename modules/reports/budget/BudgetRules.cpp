/*
 * Edits and deletes budget report data directly, by dataset or by SQL bound to one report number.
 * DeleteReportContents clears the dependent tables and ends with DropReportLevels, which also
 * serves alone; the report's own TAF220 row is left in place.
 */
#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::budget {

void PrefixDrawnNumber(TDataSet& row, const QString& field, const QString& prefix)
{
    row.Edit();
    TField& number = row.FieldByName(field);
    // Prefix "N" and a drawn " 15 " give "N15"; a second call would give "NN15", so call it once
    // per number.
    number.SetValue(Variant(prefix + number.AsString().trimmed()));
    row.Post();
}

void DropReportLevels(TADOConnection& connection, const QString& reportNo)
{
    bills::execute(connection, QStringLiteral("DELETE FROM TAF350 WHERE ReportNo = :R"), {{QStringLiteral("R"), Variant(reportNo)}});
}

void DeleteReportContents(TADOConnection& connection, const QString& reportNo)
{
    const bills::SqlArgs r{{QStringLiteral("R"), Variant(reportNo)}};
    // Order matters: TAF222 and TAF232 are found through TAF221, TAF230 and TAF231, so deleting
    // those first would leave orphans. Sub-reports survive, only losing their parent link.
    for (const char* statement : {
             "DELETE FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R) "
             "AND ReportColumnNo IN (SELECT ReportColumnNo FROM TAF230 WHERE AscrReportNo = :R)",
             "DELETE FROM TAF221 WHERE ReportNo = :R",
             "DELETE FROM TAF230 WHERE AscrReportNo = :R",
             "DELETE FROM TAF232 WHERE BlNo IN (SELECT BlNo FROM TAF231 WHERE ReportNo = :R)",
             "DELETE FROM TAF231 WHERE ReportNo = :R",
             "DELETE FROM TAF233 WHERE ReportNo = :R",
             "UPDATE TAF220 SET ParentReport = NULL, ParentReportProj = NULL WHERE ParentReport = :R",
         })
        bills::execute(connection, QString::fromLatin1(statement), r);
    DropReportLevels(connection, reportNo);
}

} // namespace orvia::modules::budget
