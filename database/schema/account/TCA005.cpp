#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The receipts of a claim by bill type: how many sheets of each and their
// amount; a type appears once in a claim.
const char* TCA005()
{
    return R"(
table TCA005  receipt lines of expense claims by bill type
  detail of TCA004
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  BillTypeNo          text(20)  "票据类型"
  Pages               int  "张数"
  Sum1                money  "金额"
  Memo                text(500)
  unique ChargeExpenseNo, BillTypeNo

view VCA005  receipt lines of expense claims with their bill types' names
  ID                  int
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  BillTypeNo          text(20)  "票据类型"
  BillTypeName        text(100)  "票据类型名称"
  Pages               int  "张数"
  Sum1                money  "金额"
  Memo                text(500)
  as
    SELECT L.ID, L.ChargeExpenseNo, L.RowNo, L.RowMark, L.BillTypeNo, B.BillTypeName, L.Pages, L.Sum1, L.Memo
    FROM TCA005 L
    LEFT OUTER JOIN TAC004 B ON B.BillTypeNo = L.BillTypeNo
)";
}

} // namespace orvia::schema::account
