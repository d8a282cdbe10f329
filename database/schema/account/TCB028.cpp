#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The split of a receipt's or payment's amount over departments and
// employees; a bill of one row carries that row's department and employee.
const char* TCB028()
{
    return R"(
table TCB028  shares of a receipt's or payment's amount by department and employee
  writer 2980 a cash receipt's amount is shared over its department and employee
  writer 2981 a bank receipt's amount is shared over its department and employee
  writer 2983 a bank payment's amount is shared over its department and employee
  writer 2984 a cash payment's amount is shared over its department and employee
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  DeptNo              text(20)
  EmpNo               text(20)
  ApportScale         decimal(19,4)
  ApportSum           money
  Memo                text(500)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
