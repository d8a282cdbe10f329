/*
 * Declares the table that ties a grid field to a field control number, with an index for lookups
 * by form.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS161()
{
    return R"(
table TAS161  grid fields tied to a field control
  ID                  identity
  FieldContlNo        text(20)
  FormsNo             text(100)
  GridNo              text(100)
  FieldNo             text(100)
  index FormsNo
)";
}

} // namespace orvia::schema::account
