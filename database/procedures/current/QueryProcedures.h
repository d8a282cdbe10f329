#pragma once
// The current-account query list, read on the server with its running
// balance:
//   "RCC010_5;1" (@ComNo; @Mode 1 the employees' own entries, 2 the entries
//       they handle or are responsible for; @EmpNos comma list; @WithVerified
//       0 leaves fully verified entries out; @WithHung 0 leaves hung entries
//       out; @View 0 all, 1 unpaid expense claims, 2 unreturned advances;
//       @SquareManTypeNo, @SquareManNo one party or empty; @Types comma list
//       or empty; @Sort 0 by date, 1 by verification, 2 by party and amount,
//       3 both)
//   "RCC010_07;1" the maintenance list (@QueryType 1 the parties
//       @SquareManNos of kind @SquareManTypeNo, 2 the responsible employees
//       @DutyManNos, 3 the responsible department @DutyDeptNo and those below;
//       @ComNo; @FinishStates "0" open, "1" closed, both or none all;
//       @VerifyStates list of 1 not verified, 2 partly, 3 balanced; @CANo,
//       @MoneyVerifyNo (digits), @ContractNo exact; @Types, @BlKindNos lists;
//       @DateFrom/@DateTo days of OperationDt; @Hang 0 all, 1 not hung, 2
//       hung; @CATypeNo a class and those below; @Sort as above)
//   "RCC010_12;1" the statement of the entries @CANos (comma list), one row
//       each, or with @WithGoods 1 one per goods line of their bills
// Rows carry the signed open amount (Orientation x NoVerifySum), the debit
// and credit amounts, the running balance AddUpSum and the position ID2, in
// the companies the operator may see.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

constexpr int CurrentAccountQueryObject = 3602;
constexpr int CurrentAccountMaintenanceObject = 3612;

std::vector<ProcedureDefinition> currentAccountQueryProcedures();

} // namespace orvia::procedures
