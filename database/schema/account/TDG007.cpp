#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The use bills that lend use numbers of facilities to employees.
const char* TDG007()
{
    return R"(
table TDG007  use bills of facilities
  owner 20205
  ID                  identity
  BlNo                text(20) key  "单据号"
  BlKindNo            text(20)
  RegManNo            text(20)  "登记人"
  RegDt               datetime  "登记日期"
  Memo                text(1000) "备注"
)";
}

} // namespace orvia::schema::account
