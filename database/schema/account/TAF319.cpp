#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Value types of the function parameters: B yes/no, C text, D date, DT time,
// N whole number, NF number with two decimals, R codes of a code table.
const char* TAF319()
{
    return R"(
table TAF319  common parameters of the get-data functions
  ParameNo            text(30) key
  ParameType          text(10)
  NoTableName         text(50)
  DispatchCode        text(50)
  ParameLength        int
)";
}

} // namespace orvia::schema::account
