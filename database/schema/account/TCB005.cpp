#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The current-account adjustments: each names the bill whose open amount it
// moves (OriginBlTypeNo, OriginBlNo), which therefore may not be taken back.
const char* TCB005()
{
    return R"(
table TCB005  current-account adjustments
  ID                  identity
  AdjustBlNo          text(30) key
  BlKindNo            text(30)
  OriginBlTypeNo      text(30)
  OriginBlNo          text(30)
  ComNo               text(20)
  AdjustDt            datetime
  AdjustSum           money
  BlProcStateNo       text(20)
  Memo                text(500)
  index OriginBlTypeNo, OriginBlNo
)";
}

} // namespace orvia::schema::account
