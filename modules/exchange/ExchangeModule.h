#pragma once
// Records taken over from outside databases: the driver's routines the bill
// and base-data forms call by name, and the module's windows.

namespace orvia::modules::exchange {

void registerExchangeModule();

} // namespace orvia::modules::exchange
