#pragma once
// The bank's transactions of one account added to its bank records, each
// once: the account is held while its records are looked up and added, so
// two clients importing one account add each transaction once. The bank's
// area codes, replaced whole in one transaction.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> bankImportProcedures();

} // namespace orvia::procedures
