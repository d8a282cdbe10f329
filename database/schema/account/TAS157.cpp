/*
 * Links a field control of TAS159 to its unified field, so that the switch in TAS156 covers it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS157()
{
    return R"(
table TAS157  unified field of a field control
  ID                  identity
  FieldContlNo        text(20)
  UnifyFieldNo        text(20)
  index FieldContlNo
)";
}

} // namespace orvia::schema::account
