#pragma once
// A payment to another company of the group ("GS") is that company's receipt:
// "WriteCounterpartReceipt;1" (@PayBN) runs in the payment's confirmation,
// after the payment became "END", and writes the receiving company's cash or
// bank receipt (by the receiving account's medium, else the payment's) in
// effect, with the type swapped (1 <-> 2) and the money in the receiving
// account's currency; a receipt it cannot write refuses the confirmation, so
// the payment stays in effect and nothing is written. "RemoveCounterpartReceipt;1" (@PayBN) runs
// in the cancellation: refused while the receipt is confirmed or posted,
// otherwise the receipt goes with its remarks, shares and pool entries.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> counterpartReceiptProcedures();

} // namespace orvia::procedures
