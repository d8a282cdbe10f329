/*
 * Returns the schema text of the contract clauses kept under a sales order, and of a view that
 * adds each clause item's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBB024()
{
    // ItemText is kept in the order's own row, while ContractItemName is read from TAF083 at each
    // query. A clause whose item isn't found there stays, with a NULL name.
    return R"(
table TBB024  contract clauses of the sales orders
  detail of TBB001
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ContractItemNo      text(20)
  ItemText            memo
  index BlNo

view VBB024  contract clauses with the names of their clause items
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ContractItemNo      text(20)
  ContractItemName    text(50)
  ItemText            memo
  as
    SELECT C.ID, C.BlKindNo, C.BlNo, C.RowNo, C.RowMark, C.ContractItemNo, I.ContractItemName, C.ItemText
    FROM TBB024 C
    LEFT OUTER JOIN TAF083 I ON I.ContractItemNo = C.ContractItemNo
)";
}

} // namespace orvia::schema::account
