/*
 * Ties functions to the unified fields of TAS156; several functions can govern one field, each in
 * its own row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS155()
{
    return R"(
table TAS155  functions that govern a unified field
  ID                  identity
  UnifyFieldNo        text(20)
  FunctionNo          text(20)
  index UnifyFieldNo
)";
}

} // namespace orvia::schema::account
