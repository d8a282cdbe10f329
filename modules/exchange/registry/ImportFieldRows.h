#pragma once

namespace orvia::modules::exchange {

// The field rows of the importable kinds as text (ImportFieldRows.cpp).
const char* ImportFieldRows();

} // namespace orvia::modules::exchange
