#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense level of each employee.
const char* TCA020()
{
    return R"(
table TCA020  employees' expense levels
  writer 3735 an expense level keeps its employees, and a deleted one takes them along
  ID                  identity
  EmpNo               text(20)  "员工"
  ExpenseLeveledNo    text(20)  "费用级别"
  unique EmpNo
)";
}

} // namespace orvia::schema::account
