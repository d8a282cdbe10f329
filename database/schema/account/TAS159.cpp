/*
 * Defines a field control by object, table and field; TAS157, TAS158 and TAS160 refer to it by
 * FieldContlNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS159()
{
    return R"(
table TAS159  field controls: a data field of an object's table
  ID                  identity
  FieldContlNo        text(20)
  ObjectNo            int
  DataTableNo         text(50)
  FieldNo             text(100)
  index FieldContlNo
)";
}

} // namespace orvia::schema::account
