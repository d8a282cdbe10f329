/*
 * Guards a kind's row on both sides of its write: required names and the mark are checked before
 * it, and a stored procedure checks the row after an edit. MarkRefusal states the mark's rule
 * without touching a dataset, and BeforeSave turns its text into an exception that stops the save.
 */
#include "modules/cash/kinds/TTAS025Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

QString TTAS025Rule::MarkRefusal(const QString& kindNo, const QString& kindName, bool caMark)
{
    // "4 " with the mark set is refused, while "4" without it and "3" with it both pass.
    if (kindNo.trimmed() != u"4" || !caMark) return {};
    return QStringLiteral("“%1”种类的往来标识不允许设置为True").arg(kindName.trimmed());
}

void TTAS025Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    checks::CheckRequiredFields(row, QStringLiteral("GathPayKindName,GathPayKindCode"));
    // A null mark counts as not set.
    const TField& mark = row.FieldByName(QStringLiteral("CAMark"));
    const QString refusal = MarkRefusal(row.FieldByName(QStringLiteral("GathPayKindNo")).AsString(),
                                        row.FieldByName(QStringLiteral("GathPayKindName")).AsString(), !mark.IsNull() && mark.AsBoolean());
    if (!refusal.isEmpty()) throw Exception(refusal);
}

void TTAS025Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // After the row is written: the server judges the stored mark.
    TADODataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Uses the save's own connection, so the procedure sees the row just written.
    bills::callProcedure(*Connection(), QStringLiteral("CheckGathPayKind;1"),
                         {{QStringLiteral("@GathPayKindNo"), Variant(row.FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed())}});
}

} // namespace orvia::modules::cash
