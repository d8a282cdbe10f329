#pragma once
// Where a kind's bills keep their number and their business date, as the
// month-end checks and the batch date change read and write them.

#include <QString>

namespace orvia::domain {

// "AssembleBN" for assemblies (TBC034), "SplitBN" for splits (TBC036), else "BlNo".
QString BillNumberColumn(const QString& blKindNo);
// "InStDt" for finished-goods receipts and returns (TEC005, TEC005_1), else "OperationDt".
QString BillDateColumn(const QString& blKindNo);

} // namespace orvia::domain
