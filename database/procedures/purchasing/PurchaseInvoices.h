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
// "UnlinkPurchaseInvoice;1" (@BlNo), queued first by the delete of an invoice
// from a bill's invoice tab: the invoice leaves its group; the last invoice
// of a group takes the group with it (every bill leaves it, its header goes),
// else the group's mark is weighed again.
// "SetHandoverInvoices;1" (@HandInBN, @BlNos a comma list), queued by the
// hand-over's save after its row: the bill's invoices are the chosen ones
// that are free or its own and of its company (fewer than chosen fail the
// save); an empty list frees them all (its delete).
// "ReceiveInvoiceHandover;1" (@HandInBN, @Receive 1 or 0): the logged-in
// operator receives it on the server's day (not the one who handed it over,
// not twice), or the receipt is taken back (only of a received one).
// "SaveInvoiceVerification;1" (@Groups the ticked group numbers, "0" for the
// bills of no group; @Bills the ticked bills, a line "kind<TAB>number" each)
// makes a group of the bills, or makes them the bills of the one group
// ticked, or dissolves it when none is ticked; the bills of one company and
// party, each of no group or of that group, stamped by kind and number.
// "CancelInvoiceVerifications;1" (@Groups) dissolves the groups. Both in one
// transaction, for an operator who holds "核销" or "取消核销".
// "SaveRebateVerification;1" and "CancelRebateVerifications;1" do the same
// for the rebate verification: the rebate bills and promises of VBA024, one
// company and supplier, groups in TBA024 numbered by RtnVerifyNo.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

class ProcSql;

// The operations of the verification ("核销", "取消核销") on its object.
inline constexpr int VerifyHandle = 2206;
inline constexpr int CancelVerifyHandle = 2207;
// "接收" and "取消接收" of the invoice hand-overs.
inline constexpr int ReceiveHandle = 2208;
inline constexpr int CancelReceiveHandle = 2209;
// Two groups ticked besides "0".
inline const QString TwoGroupsText = QStringLiteral("一次只能核销一个核销号的单据，请只勾选一条已核销的记录！");

// The balance of a group: a contract's amount less its invoices when a
// contract carries the number, else the debits less the credits of its bills.
Currency verificationGroupBalance(ProcSql& sql, int64_t verifyNo);
// Writes the group's mark: 1 when its balance is nil, else 0.
void markVerificationGroup(ProcSql& sql, int64_t verifyNo);

std::vector<ProcedureDefinition> purchaseInvoiceProcedures();

} // namespace orvia::procedures
