#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bills made from a periodic bill (TAF329), one per period.
const char* TAF330()
{
    return R"(
table TAF330  the bills made from a periodic bill, one per period
  owner 2904
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  ParticularBlNo      text(30)
  unique BlKindNo, BlNo, OperationDt
  index BlKindNo, ParticularBlNo
)";
}

} // namespace orvia::schema::account
