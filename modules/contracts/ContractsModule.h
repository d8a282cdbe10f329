/*
 * Declares the contracts module's registration call, which takes and returns nothing.
 */
#pragma once

namespace orvia::modules::contracts {

void registerContractsModule();

} // namespace orvia::modules::contracts
