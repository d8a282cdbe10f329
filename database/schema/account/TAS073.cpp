#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// How each sheet of a workbook from another accounting system is read: one
// row per column, with the table and column it fills and whether its cell is
// the row's key, a unique value or an outside code to be turned into ours.
const char* TAS073()
{
    return R"(
table TAS073  sheet columns of outside workbooks and the table columns they fill
  ID                  identity
  ObjectName          text(50)
  ObjectNo            text(30)
  FieldName           text(50)
  FieldNo             text(50)
  PrimMark            bit default 0
  OnlyMark            bit default 0
  ConvMark            bit default 0
  RelevancyObjectNo   text(30)
  index ObjectName
)";
}

} // namespace orvia::schema::account
