#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which bill row each voucher row made from a bill came from.
const char* TCC022()
{
    return R"(
table TCC022  the bill rows voucher rows came from
  owner 3461, 3462
  ID                  identity
  VoucherID           int
  RowMark             int
  ShiftToBlKindNo     text(30)  "来源单据类型"
  ShiftToBN           text(30)  "来源单据号"
  ShiftToRowMark      int  "来源单据行"
  index VoucherID, RowMark

)";
}

} // namespace orvia::schema::account
