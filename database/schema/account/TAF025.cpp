#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of employees to employee classes, one class per class group.
const char* TAF025()
{
    return R"(
table TAF025  employee class links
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
