#pragma once

namespace orvia::modules::sales_returns {

// Registers the sales return and service income forms under their module codes.
void registerSalesReturnsModule();

} // namespace orvia::modules::sales_returns
