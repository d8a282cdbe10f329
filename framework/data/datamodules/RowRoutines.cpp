#include "framework/data/datamodules/RowRoutines.h"

#include "framework/data/datamodules/DatasetX.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

void AppendRecordFrom(TDataSet& target, TDataSet& source, const QString& fieldList)
{
    auto quiet = target.AfterScroll.suspend();
    if (target.State() == dsEdit || target.State() == dsInsert) target.Cancel();
    target.Append();
    for (const QString& raw : fieldList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        TField* from = source.FindField(name);
        TField* to = target.FindField(name);
        if (!from || !to || from->IsNull()) continue;
        to->SetReadOnly(false);
        to->SetValue(from->Value());
    }
}

Variant GetFieldSum(TDataSet& dataSet, const QString& fieldName)
{
    return TDatasetCalculate(&dataSet).GetFieldSum(fieldName);
}

} // namespace orvia
