#pragma once
// What a demo account set holds of approval, so that a user who logs in finds
// a bill waiting for him: the purchase receipts' approval switched on and in
// force, one flow of two levels with one path for every department (the super
// user and the demo operator approve the first level, the super user the
// second), and the steps of the receipts under way built by the engine.

#include "platform/db/drivers/Driver.h"

namespace orvia::approval {

// Does nothing when the kind is missing or already has a flow.
void SeedApprovalDemo(db::Connection& connection, int demoOperatorLoginId);

} // namespace orvia::approval
