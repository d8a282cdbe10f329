/*
 * Declares which functions switch an object off; unlike TAS116 to TAS119, it is indexed by the
 * object, not the function.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS120()
{
    return R"(
table TAS120  conditions that switch whole objects off
  ID                  identity
  FunctionNo          text(20)
  ContlObjectNo       int
  StopUseState        bit
  FunctionContlType   int
  index ContlObjectNo
)";
}

} // namespace orvia::schema::account
