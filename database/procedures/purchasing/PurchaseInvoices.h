#pragma once
// The purchase invoices' procedures: how an invoice joins the verification
// group of the receipt, sales bill or contract it was made for, and whether a
// group is complete.
// "LinkPurchaseInvoice;1" (@BlNo the invoice, @SourceTable TBC001, TBC003 or
// TBC046, @SourceBlNo), queued by the invoice's save after its row: the
// source's group (a new header and number when it has none) takes the
// invoice, a contract's invoices may not exceed its amount (checked under a
// lock on the contract's row, so two saves at once cannot both pass), and the
// group's mark follows its balance. A missing source fails the save.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

class ProcSql;

// The balance of a group: a contract's amount less its invoices when a
// contract carries the number, else the debits less the credits of its bills.
Currency verificationGroupBalance(ProcSql& sql, int64_t verifyNo);
// Writes the group's mark: 1 when its balance is nil, else 0.
void markVerificationGroup(ProcSql& sql, int64_t verifyNo);

std::vector<ProcedureDefinition> purchaseInvoiceProcedures();

} // namespace orvia::procedures
