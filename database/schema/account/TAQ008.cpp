/*
 * Declares the comparison operators that the conditions in TAQ011 name by LogicCollateNo.
 * FieldType ties each to one type of value.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ008()
{
    return R"(
table TAQ008  comparison operators of data-range conditions, per value type
  LogicCollateNo      text(20) key
  LogicOpr            text(20)
  ChsExp              text(50)
  FieldType           text(2)
  ListSn              int default 0
)";
}

} // namespace orvia::schema::account
