#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS053()
{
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
)";
}

} // namespace orvia::schema::account
