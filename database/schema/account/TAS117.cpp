/*
 * Ties single controls to functions as TAS116 does pages; ComponentNo is read with FormsNo, since
 * two forms may use the same component name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS117()
{
    return R"(
table TAS117  controls governed by functions
  ID                  identity
  FunctionNo          text(20)
  FormsNo             text(100)
  ComponentNo         text(100)
  ContlType           text(10)
  StopUseState        bit
  FunctionContlType   int
  index FunctionNo
)";
}

} // namespace orvia::schema::account
