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
  index BlNo
)";
}

} // namespace orvia::schema::account
