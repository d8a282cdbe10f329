#pragma once
// The opening balances of the auxiliary accounting items of a company:
// "SaveItemOpenings;1" (@ComNo, @YearMonth any day of the month the
// openings count from, @Rows one line per item and leaf subject:
// item, subject, accumulated debit and accumulated credit, separated by
// tabs). The company's item openings are replaced by the rows given, all
// of the month, in the call's one transaction; the month may not be closed,
// every subject is a leaf and every item one of the items; the company one
// the operator may enter openings of. The openings of projects stay.

#include "database/procedures/ProcedureSupport.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> itemOpeningProcedures();

} // namespace orvia::procedures
