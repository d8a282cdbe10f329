#pragma once
// The operator's data-range constraints on a record before it is saved: the
// procedure "CheckConstrain;1" judges company, department, employee, customer,
// sum and date; the constraint rows of the operator (the data module's
// TAQ009 rows) judge the record's own fields.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Variant.h"

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::checks {

// What the procedure is asked about one operation.
struct ConstrainRequest {
    Variant LoginID, ObjectNo, HandleNo, ComNo, DeptNo, EmpNo, CustNo, Money, BillDatetime, OperationType;
};

// True when the record passes every constraint row of the object and
// operation; otherwise false with "<字段>不符合约束，你可以操作的<字段>是：..."
// in Message. Rows naming a field the record lacks are skipped. The
// comparison operators are the six of SQL (=, <>, <, <=, >, >=); a row with
// any other operator fails the check, so a constraint is never passed over.
bool CheckFieldConstraints(TDataSet& Constraints, const Variant& ObjectNo, const Variant& HandleNo, TDataSet& DataSet,
                           QString& Message, TADOConnection* Conn = nullptr);
// The same over the logged-in operator's constraint rows of the data module.
bool CheckFieldConstraints(const Variant& LoginID, const Variant& ObjectNo, const Variant& HandleNo, TDataSet& DataSet,
                           QString& Message, TADOConnection* Conn = nullptr);

// Calls "CheckConstrain;1"; when it allows the operation and a record is
// given, its field constraints decide. ResultStr holds the refusal's text.
bool CheckConstrain(const ConstrainRequest& Request, QString& ResultStr, TDataSet* DataSet = nullptr,
                    TADOConnection* Conn = nullptr);

} // namespace orvia::checks
