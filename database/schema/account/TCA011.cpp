#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA011()
{
    return R"(
table TCA011  lines of budget adjustment bills
  detail of TCA010
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ShiftToBN           text(30)
  PayOutChargeSubjectNo text(20)
  AdjSum              money          "调整金额"
  Memo                text(500)
  index BlNo
  index ShiftToBN
)";
}

} // namespace orvia::schema::account
