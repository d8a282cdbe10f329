/*
 * Declares application registrations; the index takes the bill kind first, so it also serves
 * lookups by BlKindNo alone.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS089()
{
    return R"(
table TAS089  application registrations per bill kind
  ID                  identity
  BlKindNo            text(30)
  ApplicationType     int
  FieldRegMessage     text(500)
  index BlKindNo, ApplicationType
)";
}

} // namespace orvia::schema::account
