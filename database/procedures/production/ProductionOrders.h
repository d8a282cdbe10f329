#pragma once
// The server's side of a production order's save, run in the save's batch
// after the order's lines are written ("TEB001Materials;1", @BlNo, @Mode
// "APPEND", "MODIFY" or "DELETE", @OldLines): what the scheduling bills hold
// of a line bounds it (a line is not lowered below its scheduled quantity nor
// taken out while scheduled, an order with scheduled lines is not deleted),
// and the order's material list follows its lines: a new line gets the
// components of its product's bill of materials, a line whose product changed
// gets them afresh, a line whose quantity changed has every material rescaled
// from its quantity per unit, a line taken out loses its materials.
//
// @OldLines are the lines as the form read them before the edit, one a line,
// "RowMark<TAB>PrdWithinNo<TAB>Num"; they only tell which lines changed, the
// bounds are read from the stored rows.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> productionOrderProcedures();

} // namespace orvia::procedures
