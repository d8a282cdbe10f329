#pragma once

namespace orvia::modules::inventory_reports {

// Registers the stock costing dialogs and the cost settings.
void registerInventoryReportsModule();

} // namespace orvia::modules::inventory_reports
