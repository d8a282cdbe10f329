#pragma once
// Purchasing: the purchase orders with their lines and states.

namespace orvia::modules::purchasing {

void registerPurchasingModule();

} // namespace orvia::modules::purchasing
