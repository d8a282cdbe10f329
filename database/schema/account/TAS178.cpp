/*
 * Keeps one row per stopped object of a product, with ObjectNo as an integer where TAS176 has
 * text.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS178()
{
    return R"(
table TAS178  objects stopped per product
  ID                  identity
  PrdNo               text(20)
  ObjectNo            int
  index PrdNo
)";
}

} // namespace orvia::schema::account
