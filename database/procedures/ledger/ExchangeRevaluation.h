#pragma once
// The revaluation of a company's foreign-currency subjects, each call one
// transaction behind a lock on the company:
//
//   "RAC064" (@ComNo, @calculateNo, @ErrorMess out): the month after the
//       company's last calculation (the first: its general ledger's start
//       month). Per subject kept in a foreign currency other than the base one,
//       from the company's voucher rows up to the month's end: the foreign
//       balance FB = Σ foreign amount × side and the book balance BB = Σ amount
//       × side (side: the row's direction times the subject's), the latest rate
//       R of the currency against the base currency on or before the month's
//       end, and the difference round(FB × R, 2) − BB; a subject kept by
//       settlement person is also split by person. A subject without a rate is
//       told in @ErrorMess and nothing is stored.
//   "RAC064_Undo;1" (@ComNo): removes the company's latest calculation; refused
//       while any of its rows, by subject or by person, is carried into a voucher.
//   "LinkExchangeRows;1" (@VoucherID, @Rows): queued in an exchange voucher's
//       save; marks the rows it carries, refusing rows already carried.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> exchangeRevaluationProcedures();

} // namespace orvia::procedures
