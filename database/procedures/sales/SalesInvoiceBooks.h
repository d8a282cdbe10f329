#pragma once
// What is done to the sales invoice books outside their saves, each in one
// transaction on the data server:
// - "SalesInvoiceAction;1" (@Action, @InvBookNo, @InvNo): "LOGOUT" a book (its
//   unused invoices "ZX", the book's LogoutDt today), "UNLOGOUT" it, "VOID" an
//   unused or used invoice ("ZF"; the only invoice of a verification takes the
//   verification with it and frees its sales, opening entries and contracts),
//   "UNVOID" it. The state each needs is part of its statements, so that a
//   change made meanwhile is not undone; a call that changes nothing is
//   refused with the state it needs. The operator needs the action's operation
//   on the invoice books' object.
// - "CheckInvoiceRange;1" (@InvBookNo, @StartNo, @InvPages), queued before a
//   book's rows: refuses a number of the range that another book holds.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

inline constexpr int SalesInvoiceBookObject = 3103;
inline constexpr int SalesInvoiceLogoutHandle = 2313;
inline constexpr int SalesInvoiceVoidHandle = 2314;

std::vector<ProcedureDefinition> salesInvoiceBookProcedures();

} // namespace orvia::procedures
