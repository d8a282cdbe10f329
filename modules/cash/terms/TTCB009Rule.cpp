/*
 * Keeps one default payment term per unit and serves the two lists of the terms form. The required
 * check runs from the general save hook, while the default mark is cleared from the hooks that run
 * before a new or changed row is posted. Both list methods fill a dataset handed in by the caller,
 * who keeps it and reads the rows.
 */
#include "modules/cash/terms/TTCB009Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

void TTCB009Rule::BeforeSave()
{
    // The base's checks come first; save modes other than append and modify skip the required
    // unit.
    TDescribedRule::BeforeSave();
    if (SaveMode != SaveModes::Append && SaveMode != SaveModes::Modify) return;
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("CaUnitNo"));
}

void TTCB009Rule::takeDefaultFromOthers()
{
    TADODataSet& term = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // A null or false mark leaves the other terms alone, so a unit may have no default.
    const TField& mark = term.FieldByName(QStringLiteral("DefaultTypeMark"));
    if (mark.IsNull() || !mark.AsBoolean()) return;
    // The term's own number is left out, so editing the current default does not clear its mark.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TCB009 SET DefaultTypeMark = 0 WHERE CaUnitNo = :Unit AND DefaultTypeMark = 1 AND PayTypeNo <> :Term"),
                   {{QStringLiteral("Unit"), Variant(term.FieldByName(QStringLiteral("CaUnitNo")).AsString().trimmed())},
                    {QStringLiteral("Term"), Variant(term.FieldByName(QStringLiteral("PayTypeNo")).AsString().trimmed())}});
}

void TTCB009Rule::OpenUnitPayTerms(const QString& unitNo, TADODataSet& rows)
{
    rows.Close();
    rows.SetConnection(Connection());
    rows.SetCommandText(QStringLiteral("SELECT * FROM VCB010 WHERE CAUnitNo = :Unit ORDER BY PayTypeNo, RowNo"));
    rows.Parameters().ParamByName(QStringLiteral("Unit")).SetValue(Variant(unitNo.trimmed()));
    rows.Open();
}

void TTCB009Rule::FindPayTermUnits(const QString& text, TADODataSet& rows)
{
    rows.Close();
    rows.SetConnection(Connection());
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        rows.SetCommandText(QStringLiteral("SELECT * FROM VCB009 ORDER BY CAUnitCode"));
    } else {
        rows.SetCommandText(QStringLiteral("SELECT * FROM VCB009 WHERE CAUnitNm LIKE :Name OR CAUnitCode LIKE :Code ORDER BY CAUnitCode"));
        // The text matches anywhere: "ab" becomes "%ab%" for name and code alike.
        const QString pattern = u'%' + typed + u'%';
        rows.Parameters().ParamByName(QStringLiteral("Name")).SetValue(Variant(pattern));
        rows.Parameters().ParamByName(QStringLiteral("Code")).SetValue(Variant(pattern));
    }
    rows.Open();
}

} // namespace orvia::modules::cash
