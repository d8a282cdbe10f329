#pragma once
// A list that shows some of its view's columns: only those, in the order
// given, after the row numbers when the list has them.

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace orvia::modules::facilities {

inline void ShowFieldsInOrder(TDataSet& dataSet, const QStringList& shown)
{
    const QString rowNo = QStringLiteral("RowNo");
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        if (!shown.contains(f.FieldName(), Qt::CaseInsensitive) && f.FieldName().compare(rowNo, Qt::CaseInsensitive) != 0) f.SetVisible(false);
    }
    int at = dataSet.FindField(rowNo) ? 1 : 0;
    for (const QString& name : shown)
        if (TField* f = dataSet.FindField(name)) f->SetIndex(at++);
}

} // namespace orvia::modules::facilities
