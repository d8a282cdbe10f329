#pragma once
// Transfers between depots ("TBC007"). The out-leg takes the goods out of the
// out-depot at its cost price; the in-leg (its own ledger kind, "TBC007_1")
// brings them into the in-depot at exactly the cost the out-leg took. While
// the receiving side confirms arrivals (function 25) the in-leg waits for the
// confirmation ("调入确认", handle 249) and leaves with its cancel (250);
// otherwise both legs move together. "RBC007_Calculate" answers the save
// handles (201, 203, 204 before an edit is written and on delete) inside the
// save's batch, where a refusal fails the whole save; "ConfirmTransferIn;1"
// confirms or cancels in one transaction, for the calling operator.

namespace orvia::procedures {

void registerTransferProcedures();

} // namespace orvia::procedures
