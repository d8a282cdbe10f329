#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC007()
{
    return R"(
table TBC007  transfer bills between depots
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  OperationDt         datetime
  BlProcStateNo       text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  index BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC007  transfer bills with the bills they were made from
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  OperationDt         datetime
  BlProcStateNo       text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  as
    SELECT BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo, ShiftToBlKindNo, ShiftToBlNo FROM TBC007
)";
}

} // namespace orvia::schema::account
