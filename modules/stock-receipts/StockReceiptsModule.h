#pragma once

namespace orvia::modules::stock_receipts {

// Files the stock-receipt forms under their module codes.
void registerStockReceiptsModule();

} // namespace orvia::modules::stock_receipts
