/*
 * Checks a common voucher before it is saved and refuses it by throwing an exception with the text
 * for the user. The master is checked first, then the rows, and the first failure ends the check.
 */
#include "modules/ledger/common/TTAC059Rule.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

void TTAC059Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A voucher being deleted need not be complete, so it skips the checks.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (master.State() != dsBrowse) master.Post();
    if (master.FieldByName(QStringLiteral("InComUseVoucherName")).AsString().trimmed().isEmpty())
        throw Exception(QStringLiteral("凭证名称不能为空！"));
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    // Posts the line still being typed, so that the clone below includes it in the check.
    if (rows.State() != dsBrowse) rows.Post();
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next())
        if (clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed().isEmpty())
            throw Exception(QStringLiteral("第%1行的会计科目不能为空！").arg(clone.FieldByName(QStringLiteral("RowNo")).AsInteger()));
}

} // namespace orvia::modules::ledger
