/*
 * Lists the controls of objects; ContlType is a text column, so its values are '1' and '2' as
 * text, not numbers.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS139()
{
    return R"(
table TAS139  controls that belong to an object: ContlType 1 hides, 2 disables
  ID                  identity
  ObjectNo            int
  FormsNo             text(100)
  ComponentNo         text(100)
  ContlType           text(10)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
