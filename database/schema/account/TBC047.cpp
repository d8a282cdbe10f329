#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC047()
{
    return R"(
table TBC047  cost settings per company
  ComNo               text(30) key
  AdjCostCalcMark     bit default 0
)";
}

} // namespace orvia::schema::account
