#pragma once
// The server's side of the saves of material issues (TEC001), returns
// (TEC001_1) and scrap bills (TEC010), run in the save's batch after the
// lines are written ("MaterialBillSaved;1", @BlKindNo, @BlNo):
// - an issue drawn for a scheduling bill and operation holds the scheduling
//   bill's row against other sessions and then may not, per material over all
//   its lines, take more than the bill may still draw for that operation
//   (VEC002_1); a material the bill does not list for the operation is not
//   bounded. No line may fall below what was returned and scrapped of it;
// - a return's lines, once their quantities are written back into the issue
//   lines, leave no issue line returned and scrapped beyond what it issued;
//   a scrap bill's the same of its issue or return lines;
// - the lines' cost from one basis, recomputed with every save: an issue's
//   at the depot's cost price, a return's as its share of the issue line's
//   cost, a scrap's at the company's latest stock unit cost.
// A delete ("MaterialBillRemoved;1", first in its batch) refuses an issue
// that returns or scraps name, and a return that scraps name.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> materialIssueProcedures();

} // namespace orvia::procedures
