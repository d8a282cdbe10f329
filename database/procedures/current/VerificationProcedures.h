#pragma once
// The verification of current-account entries on the server, each call one
// transaction:
//   "CA_CalcNoVerifySum;1" (@MoneyVerifyNos comma list, @OperationType 1/2)
//       the members' open amounts recomputed (EntryRule.h);
//   "CA_SaveVerify;1" (@MoneyVerifyNo, empty for a new group; @IDs the
//       entries the group holds after the save; @OperationEmpNo)
//       entries left out are open again, entries taken from other groups
//       leave them recomputed, and every touched group is settled anew;
//       the members must be of one company, party and type, unpaid and
//       unadjusted, in the operator's companies; answers the group's number
//       in @NewMoneyVerifyNo (empty when the group was emptied);
//   "CA_ReleaseVerify;1" (@MoneyVerifyNos) dissolves the groups.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// The object whose data rights scope verification and automatic matching.
constexpr int CurrentAccountMatchingObject = 3603;

std::vector<ProcedureDefinition> verificationProcedures();

} // namespace orvia::procedures
