#pragma once

namespace orvia::modules::sales {

// Registers the sales forms under their codes.
void registerSalesModule();

} // namespace orvia::modules::sales
