#pragma once
// The help centre's windows and the help routines of the forms, registered by name.

namespace orvia::modules::help {

void registerHelpModule();

} // namespace orvia::modules::help
