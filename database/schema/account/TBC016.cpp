#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC016()
{
    return R"(
table TBC016  lines of the stock-out bills
  detail of TBC015
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  DepositaryNo        text(30)
  Num                 float
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  index BlNo
  index ShiftToBlKindNo, ShiftToBN
)";
}

} // namespace orvia::schema::account
