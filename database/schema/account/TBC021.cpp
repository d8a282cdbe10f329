#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC021()
{
    return R"(
table TBC021  rebate rows of the purchase receipts
  owner 2201
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
