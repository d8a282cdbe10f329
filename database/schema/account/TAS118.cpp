/*
 * Ties grid columns to functions; form, grid and field together name one column, and the index
 * serves reading them by function.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS118()
{
    return R"(
table TAS118  grid fields governed by functions
  ID                  identity
  FunctionNo          text(20)
  FormsNo             text(100)
  GridNo              text(100)
  FieldNo             text(100)
  StopUseState        bit
  FunctionContlType   int
  index FunctionNo
)";
}

} // namespace orvia::schema::account
