#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The types of receipts a claim is proved by (taxi tickets, invoices, ...).
const char* TAC004()
{
    return R"(
table TAC004  bill types of expense receipts
  ID                  identity
  BillTypeNo          text(20) key  "票据类型"
  BillTypeCode        text(50)  "票据类型编码"
  BillTypeName        text(100)  "票据类型名称"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
