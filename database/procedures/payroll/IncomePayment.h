#pragma once
// The direct payment of granted income and its cancellation, each one
// procedure call and so one transaction:
//
//   "RCE006_1" (@Rows, @ComNo, @PaymentKindNo, @PayManNo, @PayDt, @PayBlNo out, @Msg out):
//       pays the rows "grant ID=amount,grant ID=amount" at once: one head (TCE007),
//       one amount per row (TCE006) and one payee per employee (TCE008), all with a
//       new payment number of kind "TCE006_Pay". Each amount is checked against what
//       is left unpaid on its row in the statement that records it, so neither an
//       overpayment nor two payments at once pay a row beyond what it grants.
//   "RCE006_2" (@IDs, @Msg out): takes back the listed amounts of direct payments
//       (TCE006 IDs "1,2"); their payees' sums follow, and a payee or head left with
//       nothing goes.
//   "RCE007_1" (@Rows, @ComNo, @PaymentKindNo, @PayManNo, @PayDt, @BlNo out, @Msg out):
//       an income payment bill entered by hand ("TCE006_1", PayType 3): the rows
//       "income ID=amount,..." checked as a direct payment's, one payee row per
//       employee with its row mark, the amounts pointing at it.
//   "RCE007_2" (@BlNo, @Mode, @PayManNo, @PayDt, @AffirmDt, @Payees, @Msg out): a
//       payment bill's change: EDIT (payer, day, the payees listed removed with
//       their amounts) and DELETE of an unconfirmed bill entered by hand,
//       AFFIRM/UNAFFIRM of the whole bill, PAYEE_AFFIRM/PAYEE_UNAFFIRM of the
//       listed payees in the other state.
//   "ReleaseIncomePayments" (@PayBN): the income payment bills (with their payees
//       and amounts) that the cash or bank payment bill of the number made go
//       once that bill is gone; nothing while it stands. A payment bill's delete
//       queues it after the bill's own rows.
//
// A refusal in @Msg leaves everything as it was.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> incomePaymentProcedures();

} // namespace orvia::procedures
