#pragma once

namespace orvia::modules::budget {

// The budget statistics reports' forms by their module codes.
void registerBudgetModule();

} // namespace orvia::modules::budget
