#pragma once
// The server's side of the product structure, run inside the save batch of a
// bill of materials so that it holds whatever the client sent: a bill that is
// audited is not changed ("CheckBomChangeable;1", first in the batch), and
// after the rows are written every component link is walked for a cycle and
// every bill of materials gets its layer number, ancestors included
// ("RefreshBomLayers;1"); a cycle fails the batch and nothing is written.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

class ProcSql;

// Walks every link for a cycle (raising EDatabaseError with its path) and stores each
// bill's layer number where it differs; the number of bills rewritten.
int refreshBomLayers(ProcSql& sql);

std::vector<ProcedureDefinition> productStructureProcedures();

} // namespace orvia::procedures
