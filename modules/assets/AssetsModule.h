#pragma once

namespace orvia::modules::assets {

// Registers the fixed-asset forms and dialogs under their module codes.
void registerAssetsModule();

} // namespace orvia::modules::assets
