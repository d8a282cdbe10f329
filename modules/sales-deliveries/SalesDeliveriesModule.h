#pragma once

namespace orvia::modules::sales_deliveries {

// Registers the sales delivery forms under their module codes.
void registerSalesDeliveriesModule();

} // namespace orvia::modules::sales_deliveries
