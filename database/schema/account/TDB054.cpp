#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The personal data of the employees, one row an employee.
const char* TDB054()
{
    return R"(
table TDB054  personal data of the employees
  owner 1903, 1931
  ID                  identity
  EmpNo               text(20) key
  Sex                 text(10)
  NativePlace         text(100)
  NationNo            text(20)
  BirthDt             datetime
  AccessionTime       datetime
  Memo                text(500)
)";
}

} // namespace orvia::schema::account
