#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC030()
{
    return R"(
table TBC030  production-lot rows in production planning
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  PrdWithinNo         text(20)
  ArrangeProBN        text(30)
  PrdBOMLayerNum      int default 0
  index BlKindNo, BlNo
  index ArrangeProBN
)";
}

} // namespace orvia::schema::account
