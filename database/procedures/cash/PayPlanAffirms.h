#pragma once
// The pay-plan confirmation of payment applications, by the managers of the
// plan pool an application belongs to (its own pool, else its company's):
// "SetPayPlanAffirm;1" (@BlNos comma-separated, @PayDt, @Passed 1/0) marks
// them confirmed by the operator now with the pay day, or not passed (the
// pay day written, the confirmation cleared); "CancelPayPlanAffirm;1"
// (@BlNo) clears the confirmation of an application nothing was paid from.
// An operator who manages the pool of none of them changes nothing; the
// super user manages every pool.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> payPlanAffirmProcedures();

} // namespace orvia::procedures
