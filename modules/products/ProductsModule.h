#pragma once
// Products, depots and services: registers the area's forms under their codes.

namespace orvia::modules::products {

void registerProductsModule();

} // namespace orvia::modules::products
