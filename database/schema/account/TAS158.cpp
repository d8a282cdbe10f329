/*
 * Ties functions to one field control directly, without the unified field that TAS157 and TAS155
 * go through.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS158()
{
    return R"(
table TAS158  functions that govern a field control directly
  ID                  identity
  FieldContlNo        text(20)
  FunctionNo          text(20)
  index FieldContlNo
)";
}

} // namespace orvia::schema::account
