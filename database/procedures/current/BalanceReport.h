#pragma once
// "RCC010_Balance;1" (@LowerDate, @UpperDate; @ComNo, @SquareManTypeNo,
// @GathPayTypeNo and @VerifyStateNo comma lists, empty for all; @BlTypeNo
// 0 for all, else one balance type; @WithoutHung 1 leaves hung entries out;
// @Negate 1 shows the amounts with the other sign; @WithoutZero 1 leaves out
// the lines whose closing balance is nothing; @FinishStates "0" or "1" the
// entries of open or closed groups alone; @UnitTypes the kinds of outside
// unit read, 1 customers, 2 suppliers, 3 both): per company, party and
// current-account type, the balance before the range (BeginSum), the debit
// (LendSum) and credit (LoadSum) movements in it and the balance after it
// (EndSum), with the balance type of the closing balance: 1 应收, 2 预收,
// 3 预付, 4 应付, 5 其它应收, 6 其它应付. In the operator's companies.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> balanceReportProcedures();

} // namespace orvia::procedures
