#pragma once
// How sales invoices meet the sales they cover, each call one transaction on
// the data server:
// - "LinkSalesInvoices;1" (@OwnerTable "TBC003" or "TBC046", @BlNo, @Rows a
//   line "InvNo,amount,YYYY-MM-DD" each, @RegisterUnknown 1 when numbers no
//   book holds go to the catch-all book "-1"): the bill's verification (made
//   with the bill's party when it has none) takes the invoices, each checked
//   again as the link window checks a typed number; a contract may not be
//   invoiced beyond its amount. Needs the page operation 2416 of "XSFP".
// - "ReleaseSalesInvoice;1" (@OwnerTable, @BlNo, @InvNo): an invoice of the
//   bill's verification goes back to unused; the last one takes the
//   verification with it. Needs 2417 of "XSFP".
// - "SaveSalesInvoiceVerification;1" (@VerifyNos the ticked verifications,
//   "0" the party's sales of none; @Sales a line "kind<TAB>number<TAB>
//   verification seen" each; @Invoices as @Rows; @OperationDt; @Memo; out
//   @InvVerifyNo): a new verification of the ticked sales, or the one ticked
//   made anew with them (it goes when nothing is left); sales of one company
//   and party, unchanged since they were listed; invoices unused or its own,
//   of the company's books (or "-1").
// - "UndoSalesInvoiceVerifications;1" (@VerifyNos): the verifications go and
//   free their sales, opening entries, contracts and invoices.
// - "CheckPageRight;1" (@BlKindNo, @PageNo, @HandleNo): refuses an operator
//   who does not hold the operation on that page of the kind's form.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// The sales invoice verification's object (base data "TBB006") and its operations "核销", "取消核销".
inline constexpr int SalesVerificationObject = 2720;
inline constexpr int SalesVerifyHandle = 2206;
inline constexpr int SalesCancelVerifyHandle = 2207;
// The sales invoices tab's page and its operations "新增发票", "删除发票".
inline constexpr const char* SalesInvoicePage = "XSFP";
inline constexpr int NewInvoiceHandle = 2416;
inline constexpr int DeleteInvoiceHandle = 2417;

// Raises unless the call's operator holds `handleNo` on page `pageNo` of the
// form of `blKindNo` (TAQ016); the super user and the server's own calls pass.
void requirePageRight(const ProcedureCall& call, const QString& blKindNo, const QString& pageNo, int handleNo);

std::vector<ProcedureDefinition> salesInvoiceVerificationProcedures();

} // namespace orvia::procedures
