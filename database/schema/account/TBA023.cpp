#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA023()
{
    return R"(
table TBA023  the promised rebates of a promise, one rebate kind a row
  detail of TBA022
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnAcceptanceSum    money
  AscrpDeptNo         text(20)
  AscrpEmpNo          text(20)
  Brief               text(500)
  index BlNo
  index RtnKindNo
)";
}

} // namespace orvia::schema::account
