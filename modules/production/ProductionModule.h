#pragma once

namespace orvia::modules::production {

// Registers the production forms under their codes.
void registerProductionModule();

} // namespace orvia::modules::production
