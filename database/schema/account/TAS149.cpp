/*
 * Offers functions on objects beside the one in TAS115's own ObjectNo, one row for each.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS149()
{
    return R"(
table TAS149  further objects on which a function is offered
  ID                  identity
  ObjectNo            int
  FunctionNo          text(20)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
