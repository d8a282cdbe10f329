#pragma once
// The financial statements: templates of each report object with their
// trees of items and the items' formulas, valued on the server from the ledger.

namespace orvia::modules::statements {

void registerStatementsModule();

} // namespace orvia::modules::statements
