#pragma once

namespace orvia::modules::expenses {

// Registers the expense claim form under its module code.
void registerExpensesModule();

} // namespace orvia::modules::expenses
