#pragma once

namespace orvia::modules::userfunctions {

// Registers "TAF150", the user functions of forms.
void registerUserFunctionsModule();

} // namespace orvia::modules::userfunctions
