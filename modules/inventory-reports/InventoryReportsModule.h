#pragma once

namespace orvia::modules::inventory_reports {

// Registers the stock costing and its check, the cost settings, the stock
// rebuilds and the stock-prompt setting.
void registerInventoryReportsModule();

} // namespace orvia::modules::inventory_reports
