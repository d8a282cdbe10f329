#pragma once
// The columns of a bill kind's table that hold what an operator's rights may
// restrict: company, department, employee, operation type and the bill's
// date. The client builds the rights condition of its lists from them, the
// server checks a saved bill against the same columns.

#include <QString>

namespace orvia::rights {

// Column lists (comma-separated, usually one column); empty for none.
struct BillKindFields {
    const char* company;
    const char* dept;
    const char* emp;
    const char* operType;
    const char* date;
};

// By table code, ignoring case; a code without an entry of its own has
// ComNo, DeptNo, EmpNo, OperationTypeNo and OperationDt.
const BillKindFields& billKindFields(const QString& tableCode);

} // namespace orvia::rights
