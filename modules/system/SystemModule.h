#pragma once
// The forms of operators and permissions, registered by module code.

namespace orvia::modules::system {

void registerSystemModule();

} // namespace orvia::modules::system
