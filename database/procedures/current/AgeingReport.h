#pragma once
// "RCC010_4_Ex;1" (@EndDate; @ComNo; @Types, a comma list of item types
// 1 应收, 2 预收, 3 应付, 4 预付, 5 其它应收, 6 其它应付, empty for all;
// @SquareManTypeNo a comma list of party kinds, @UnitTypes the kinds of
// outside unit (1 customers, 2 suppliers, 3 both), @SquareManNo; @AgeDays, ascending whole days such as
// "30,90,180,360"): the open items up to the end date with their age in days
// and their open amount in the age column it falls into: F<b> for the
// bracket ending at b days (its lower bound excluded, 0 included), F<last>END
// past the last boundary. In the operator's companies.
// "RCC010_09;1" the receivables (type 1, debit) by responsible department and
// employee (@ComNo, @DutyDeptNo, @DutyManNo; @View the party kind or empty;
// @SquareMan one party as kind "_" number; @States receipt states 1,2,3;
// @WithZero 1 keeps items nothing is open of,
// by the open or (@Apport 1) the apportioned open sum; @WithoutHung 1;
// @ContractNo a part of the number; @AgeFrom/@AgeTo whole days or empty):
// with VerifySum, the open NOVerifySum1 and AccountAge in days.

#include "database/procedures/ProcedureRegistry.h"

#include <QStringList>

namespace orvia::procedures {

// The ascending day boundaries of a list; raises EDatabaseError when it is empty or not ascending whole days.
std::vector<int> ageBoundaries(const QString& list);

constexpr int DepartmentReceivablesObject = 3615;

std::vector<ProcedureDefinition> ageingReportProcedures();

} // namespace orvia::procedures
