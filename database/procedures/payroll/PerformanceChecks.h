#pragma once
// The checks and write-backs of performance pay, run inside the save's batch
// so that a refusal rolls the whole save back.
//
// "CheckPerformanceRecord;1" (@Kind, @Key, @Mode):
//   TCE012, EDIT or DELETE (queued before the rows go): a registration any
//       of whose values is priced into an income bill stays as it is.
//   TCE012, SAVED (queued after the rows): the bill has rows, and every row
//       its employee, assessment type and value.
//   TCE014, DELETE: a measure unit an assessment type counts in stays.
//   TCE015, DELETE: a type with sub-types, or registered or standing in an
//       income standard with a price, stays.
//
// "LinkAssessmentIncome;1" (@BlNo, @RowIDs, @Mode): the income bill @BlNo
// made from the measured values of @RowIDs (their IDs, by commas).
//   LINK   claims the rows that no income bill holds yet (a row another bill
//          holds refuses the save), spreads each employee's income over his
//          rows by their values (Sum) and names the bill in the rows and in
//          their registrations;
//   UNLINK (the income bill deleted) frees its rows and their registrations.
//
// "RCE013_01;1" (@Where, @ViewName): the measured values the assessment
// statistics put into their temporary table (VCE013_01 with its department
// and type levels) that pass the report's terms, by date, bill and row.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> performanceProcedures();

} // namespace orvia::procedures
