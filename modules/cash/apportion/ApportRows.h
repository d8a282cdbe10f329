#pragma once
// The shares of a receipt's or payment's amount by department and employee
// (TCB028), kept by bill kind and number; a bill of one share carries that
// share's department and employee, a bill of several carries none.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

void DeleteApportRows(TADOConnection& conn, const QString& kind, const QString& billNo);
// The receipt's own department and employee.
void SetBillOperationDeptEmp(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, const QString& emp);

} // namespace orvia::modules::cash
