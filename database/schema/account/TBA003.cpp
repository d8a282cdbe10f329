/*
 * Returns the schema text of the group headers that invoices and other bills point to by
 * InvVerifyNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA003()
{
    // VBA004 shows a group as finished only while BlStateMark is 1. InvVerifyNo is unique, so
    // joining the header never multiplies a group's invoices.
    return R"(
table TBA003  purchase invoice verification groups: one header a group, complete when its debits equal its credits
  InvVerifyNo         int not null
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  RecManNo            text(20)
  BlStateMark         int default 0
  unique InvVerifyNo
)";
}

} // namespace orvia::schema::account
