#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels employees travel at.
const char* TCA019()
{
    return R"(
table TCA019  expense levels of employees
  ID                  identity
  ExpenseLeveledNo    text(20) key  "费用级别"
  ExpenseLeveledName  text(50)  "费用级别名称"
)";
}

} // namespace orvia::schema::account
