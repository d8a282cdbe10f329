#pragma once
// Goods leaving the depots: the stock-out bills with the keeper's
// confirmation, and the requisitions of staff.

namespace orvia::modules::stock_out {

void registerStockOutModule();

} // namespace orvia::modules::stock_out
