/*
 * Links a procedure name to a bill kind and function type; several rows may share that pair, as
 * its index is not unique.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW023()
{
    return R"(
table TAW023  procedures per bill kind
  ID                  identity
  BlKindNo            text(30)
  FunctionType        text(10)
  StorageProcName     text(100)
  index BlKindNo, FunctionType
)";
}

} // namespace orvia::schema::account
