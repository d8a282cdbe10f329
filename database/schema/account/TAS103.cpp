/*
 * Links objects to the affairs of TAS065, many to many, with an index for each direction.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS103()
{
    return R"(
table TAS103  the affairs each object takes part in
  ID                  identity
  ObjectNo            int
  AffairNo            text(20)
  index ObjectNo
  index AffairNo
)";
}

} // namespace orvia::schema::account
