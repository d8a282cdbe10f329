#pragma once
// Which outside persons (the contacts of customers and suppliers) an
// operator may send a short message to, decided on the server from his
// operator row: the employees of his EmpLeash, or else those of the
// departments of his DeptLeash (comma lists; empty or "-1": no limit). The
// units in range are those assigned to these employees (TAD006), of the
// persons linked to them (TAD012), in use and managed by them, or of persons
// they manage; the persons are those of the units assigned to them, linked to
// them, of units in use they manage, or managed by them.
//
//   GetOutsidePersonRange   @Kind 1: the units in range (CAUnitNo, CAUnitNm,
//                           CAUnitTypeNo); 2: the persons in use in range
//                           (CustNo, CustNm, Name, MobileNo, CustManNo,
//                           CustManPartNo); @Unlimited 1 when nothing limits him

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"

#include <QStringList>

namespace orvia::procedures {

struct OutsidePersonRange {
    bool unlimited = true;
    QStringList employees;
};

OutsidePersonRange outsidePersonRange(ProcSql& sql, const std::optional<OperatorLogin>& login);
// The persons of `numbers` that are no person in use within the range.
QStringList personsOutsideRange(ProcSql& sql, const OutsidePersonRange& range, const QStringList& numbers);

std::vector<ProcedureDefinition> outsidePersonProcedures();

} // namespace orvia::procedures
