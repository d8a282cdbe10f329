/*
 * Lists the grid fields of objects; a field that belongs to two objects takes two rows, one under
 * each ObjectNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS140()
{
    return R"(
table TAS140  grid fields that belong to objects
  ID                  identity
  ObjectNo            int
  FormsNo             text(100)
  GridNo              text(100)
  FieldNo             text(100)
  FieldChsName        text(100)
  StopUseState        bit
  index ObjectNo
)";
}

} // namespace orvia::schema::account
