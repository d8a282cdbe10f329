/*
 * Ties operations to functions; ObjectNo and HandleNo together name the operation, and one
 * function can govern operations of several objects.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS119()
{
    return R"(
table TAS119  operations governed by functions
  ID                  identity
  FunctionNo          text(20)
  ObjectNo            int
  HandleNo            text(20)
  StopUseState        bit
  FunctionContlType   int
  index FunctionNo
)";
}

} // namespace orvia::schema::account
