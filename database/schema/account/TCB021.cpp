#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees a payment application pays, each with his part of its sum.
const char* TCB021()
{
    return R"(
table TCB021  the employees a payment application pays
  detail of TCB020
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  EmpNo               text(20)
  DeptNo              text(20)
  Sum                 money          "金额"
  Memo                text(500)
  index BlNo
)";
}

} // namespace orvia::schema::account
