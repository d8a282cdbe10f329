#pragma once

namespace orvia::modules::customers {

// Registers the forms of customers and suppliers under their codes.
void registerCustomersModule();

} // namespace orvia::modules::customers
