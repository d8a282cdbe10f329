/*
 * Declares the operations each object has, with their button and list settings, and a narrow view
 * of them for the flow chart.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS053()
{
    // VAS053_1 leaves out rows whose HandleNo is null but does not merge repeats: an operation
    // entered twice for an object is listed twice.
    return R"(
table TAS053  operations of objects
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  HandleName          text(40)
  ButtonMark          bit
  SysNo               text(20)
  IfPopeContl         bit
  HandleType          text(40)
  RelevancyHandleNo   text(40)
  PHandleNo           text(20)
  HandleAlias         text(40)
  ButtonType          text(4)
  IfRightList         bit default 0
  IfListHandleColumnbreak int
  ListSn              int
  IfExamineHandle     bit default 0
  index ObjectNo

view VAS053_1  operations of objects by number and name, as the flow chart lists them
  ObjectNo            int
  HandleNo            text(20)
  HandleName          text(40)
  as
    SELECT ObjectNo, HandleNo, HandleName FROM TAS053 WHERE HandleNo IS NOT NULL
)";
}

} // namespace orvia::schema::account
