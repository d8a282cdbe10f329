#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of employees to employee classes, one class per class group.
const char* TAF025()
{
    return R"(
table TAF025  employee class links
  owner 1907
  writer 1903 employees are put into a class from the employee settings
  writer 1931 employees are put into a class from the HR employee settings
  ID                  identity
  BlNo                int
  EmpNo               text(20)
  EmpClsNo            text(20)
  ListSn              int
  index EmpNo
  index EmpClsNo
)";
}

} // namespace orvia::schema::account
