/*
 * Declares the call that registers the sales contract form's class.
 */
#pragma once

namespace orvia::modules::sales_contracts {

void registerSalesContractsModule();

} // namespace orvia::modules::sales_contracts
