#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The clauses of a contract: one row per clause item of its class, with the
// clause's text, which may run to thousands of characters.
const char* TBF008()
{
    return R"(
table TBF008  clauses of the contracts
  owner 3408, 3409, 3410
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ContractItemNo      text(20)  "合同条款"
  ItemText            memo  "条款内容"
  unique BlKindNo, BlNo, RowMark

view VBF008  contract clauses with the names and order of their clause items
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)  "单据种类"
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  ContractItemNo      text(20)  "合同条款编码"
  ContractItemName    text(50)  "合同条款"
  ListSn              int  "顺序"
  ItemText            memo  "条款内容"
  as
    SELECT C.ID, C.BlKindNo, K.BlKindName, C.BlNo, C.RowNo, C.RowMark, C.ContractItemNo, I.ContractItemName, I.ListSn, C.ItemText
    FROM TBF008 C
    LEFT OUTER JOIN TBF007 I ON I.ContractItemNo = C.ContractItemNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = C.BlKindNo
)";
}

} // namespace orvia::schema::account
