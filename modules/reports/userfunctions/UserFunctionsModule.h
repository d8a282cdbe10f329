#pragma once

namespace orvia::modules::userfunctions {

// Registers "TAF150", the user functions of forms, and "TAF151", their cell grids.
void registerUserFunctionsModule();

} // namespace orvia::modules::userfunctions
