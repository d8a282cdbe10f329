#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::budget {

void PrefixDrawnNumber(TDataSet& row, const QString& field, const QString& prefix)
{
    row.Edit();
    TField& number = row.FieldByName(field);
    number.SetValue(Variant(prefix + number.AsString().trimmed()));
    row.Post();
}

void DropReportLevels(TADOConnection& connection, const QString& reportNo)
{
    bills::execute(connection, QStringLiteral("DELETE FROM TAF350 WHERE ReportNo = :R"), {{QStringLiteral("R"), Variant(reportNo)}});
}

} // namespace orvia::modules::budget
