#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The receipt types of an expense application made by receipts, an amount
// each; a type appears once in an application.
const char* TCA028()
{
    return R"(
table TCA028  receipt lines of expense applications by bill type
  detail of TCA027
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)  "申请单号"
  RowNo               int
  RowMark             int
  BillTypeNo          text(20)  "票据类型"
  Sum                 money  "金额"
  Memo                text(500)
  unique BlNo, BillTypeNo

view VCA028  receipt lines of expense applications with their bill types' names
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)  "申请单号"
  RowNo               int
  RowMark             int
  BillTypeNo          text(20)  "票据类型"
  BillTypeName        text(50)  "票据类型名称"
  Sum                 money  "金额"
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.BillTypeNo, B.BillTypeName, L.Sum, L.Memo
    FROM TCA028 L
    LEFT OUTER JOIN TAC004 B ON B.BillTypeNo = L.BillTypeNo
)";
}

} // namespace orvia::schema::account
