#pragma once
// "SalesDeliveryRelease;1": the approvals that let a waiting sales delivery
// ("MAK") go, and their withdrawals, each run by the server in one
// transaction for the operator of the session: 277 gives the credit approval
// of the bill's credit link (TAF218), 278 takes it back; 292 gives the
// price-limit approval (a TBB027 row), 293 takes it back. Each runs only from
// the state it starts from and only inside its own operation on the bill;
// anything else changes nothing and says why. A delivery nothing else holds
// back then moves its goods out of the depot and goes on in its flow, unless
// the depot is short under warn-only negative-stock control, which keeps the
// approval and leaves the delivery waiting for its submission (PutInMark 1).
// A withdrawal puts the delivery back to waiting, its goods into the depot
// and its pool entry away.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> deliveryReleaseProcedures();

} // namespace orvia::procedures
