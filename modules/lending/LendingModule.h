#pragma once

namespace orvia::modules::lending {

// Registers the lending forms under their module codes.
void registerLendingModule();

} // namespace orvia::modules::lending
