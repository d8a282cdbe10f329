#pragma once

namespace orvia::modules::current {

// Registers the current accounts' windows under their codes.
void registerCurrentModule();

} // namespace orvia::modules::current
