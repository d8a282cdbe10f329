/*
 * Lists approval operations switched off, by object and operation; PrdNo is outside the index,
 * which does not prevent duplicate rows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS088()
{
    return R"(
table TAS088  approval operations switched off by functions
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  PrdNo               text(20)
  index ObjectNo, HandleNo
)";
}

} // namespace orvia::schema::account
