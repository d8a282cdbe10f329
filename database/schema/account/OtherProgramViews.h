#pragma once
// The views a stock-and-sales program's database offers for its bills to be
// taken over: one row a bill (with the names it is matched by) and one row a
// line (with the bill's names again, so one condition serves both). An
// account set of ours offers them too, so it can be that database.

#include <string>

namespace orvia::schema::account {

// The views of that kind named after the module code `code` ("TBC004"); empty when none.
std::string OtherProgramViews(const char* code);

} // namespace orvia::schema::account
