#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The types of receipts a claim is proved by (taxi tickets, invoices, ...).
// New expense subjects are linked to the one default type, which stays as it is.
const char* TAC004()
{
    return R"(
table TAC004  bill types of expense receipts
  ID                  identity
  BillTypeNo          text(20) key  "票据类型"
  BillTypeCode        text(50)  "票据类型编码"
  BillTypeName        text(100)  "票据类型名称"
  StopUseState        bit default 1
  DefaultMark         bit default 0  "默认票据类型"
  unique BillTypeCode where BillTypeCode IS NOT NULL AND BillTypeCode <> ''
  unique DefaultMark where DefaultMark = 1

view VAC004  bill types of expense receipts for the list
  ID                  int
  BillTypeNo          text(20)  "票据类型编码"
  BillTypeCode        text(50)  "票据类型助记码"
  BillTypeName        text(100)  "票据类型名称"
  StopUseState        bit  "启用状态"
  DefaultMark         bit  "默认票据类型"
  BillTypeNameEx      text(60)      "票据类型名称"
  as
    SELECT ID, BillTypeNo, BillTypeCode, BillTypeName, StopUseState, DefaultMark, BillTypeName AS BillTypeNameEx FROM TAC004
)";
}

} // namespace orvia::schema::account
