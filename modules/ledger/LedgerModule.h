#pragma once

namespace orvia::modules::ledger {

// Registers the general ledger's forms under their module codes.
void registerLedgerModule();

} // namespace orvia::modules::ledger
