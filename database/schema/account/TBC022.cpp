#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC022()
{
    return R"(
table TBC022  rebate rows of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  Memo                text(500)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
