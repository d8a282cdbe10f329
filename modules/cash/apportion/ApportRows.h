#pragma once
// The shares of a receipt's or payment's amount by department and employee
// (TCB028), kept by bill kind and number; a bill of one share carries that
// share's department and employee, a bill of several carries none.

#include "platform/core/Currency.h"

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

void DeleteApportRows(TADOConnection& conn, const QString& kind, const QString& billNo);
// The bill's shares become one: the whole sum (at `percent`) on the department and employee.
void WriteSingleApportRow(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, Currency percent, Currency sum,
                          const QString& emp);
// Each of the bills (receipts "TCB001_…" or payments "TCB002_…") gets one share: its whole amount on the
// department and employee.
void CopyApportRowsToBills(TADOConnection& conn, const QString& kind, const QStringList& billNos, const Variant& dept, const Variant& emp);
// The shares keep their per cent of a new sum, to the cent; the last takes what rounding left over.
void ScaleApportSums(TADOConnection& conn, const QString& kind, const QString& billNo, Currency sum);
// `percent` per cent of `sum`, exactly, rounded half away from zero to the cent.
Currency ApportShare(Currency sum, Currency percent);
// The receipt's own department and employee.
void SetBillOperationDeptEmp(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, const QString& emp);

} // namespace orvia::modules::cash
