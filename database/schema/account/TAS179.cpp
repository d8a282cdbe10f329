/*
 * Lists the operations switched off for a product by object and handle number; a row that gives no
 * StopUseType gets 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS179()
{
    return R"(
table TAS179  operations switched off for a product
  ID                  identity
  PrdNo               text(20)
  ObjectNo            int
  HandleNo            text(20)
  StopUseType         int default 1
  index PrdNo, ObjectNo
)";
}

} // namespace orvia::schema::account
