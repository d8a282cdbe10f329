#pragma once
// "CheckPaymentLimits;1" (@BlKindNo, @BlNo, @Mode): what a payment
// application leaves to pay, checked on the server inside the save's batch.
// A cash or bank payment made from an application (mode 0 append, 1 modify)
// pays no more than the application's sum less what its other payments pay
// (a merged or split payment counted once: the bills it replaced are left
// out), and only from an application in effect and open; the application's
// row is held until the commit, so two clients paying one application cannot
// both spend its rest. An application (kind "TCB020") asks for more than
// nothing and no less than its payments paid, and one that has payments is
// not deleted (mode 2).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> paymentLimitProcedures();

} // namespace orvia::procedures
