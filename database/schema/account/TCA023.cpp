#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Employees the travel standards do not hold.
const char* TCA023()
{
    return R"(
table TCA023  employees exempt from the travel standards
  writer 3736 the travel-standards workbench keeps the employees held to no standard
  ID                  identity
  EmpNo               text(20)  "员工"
  unique EmpNo
)";
}

} // namespace orvia::schema::account
