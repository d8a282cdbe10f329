#pragma once
// Several effective payments to one payee paid as one transfer:
// "MergePayments;1" (@PayBN: the merged payment just saved, @Sources: the
// payments it stands for, comma-separated) runs in the merged payment's save:
// the sources must be in effect, neither merged nor split, of the merged
// payment's company, payee, account and currency; the merged payment then
// carries exactly their amounts (home and foreign) and the sources become
// "END", merged into it, each by a conditional update, so that a source
// another client merged meanwhile refuses the save. "CancelPaymentMerge;1"
// (@PayBN) runs in the merged payment's delete: refused once it is
// confirmed, it puts its sources back into effect.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> paymentMergeProcedures();

} // namespace orvia::procedures
