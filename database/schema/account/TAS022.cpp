/*
 * Declares the invoice types. Rows carry an identity ID, while the unique rule keeps each
 * InvTypeNo to a single row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS022()
{
    return R"(
table TAS022  invoice types
  ID                  identity
  InvTypeNo           text(20)  "发票类型编码"
  InvTypeName         text(50)  "发票类型名称"
  StopUseState        bit default 1
  unique InvTypeNo
)";
}

} // namespace orvia::schema::account
