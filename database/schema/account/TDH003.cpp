/*
 * Supplies the schema text for the categories that person values in TDH004 refer to by
 * MessageClsNo, and a view that adds the kind's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDH003()
{
    // A category whose MessageClsType has no match in TAF206 stays in VDH003 with a null type
    // name. The view does not filter on StopUseState, so readers get categories in either state.
    return R"(
table TDH003  information categories of the persons of external units
  ID                  identity
  MessageClsNo        text(20) key
  MessageClsName      text(20)
  MessageClsType      text(20)
  ListType            text(100)
  ListSn              int
  StopUseState        bit default 1
  unique MessageClsName

view VDH003  the information categories of persons with the name of their kind
  ID                  int
  MessageClsNo        text(20)
  MessageClsName      text(20)
  MessageClsType      text(20)
  MessageClsTypeNm    text(50)  "信息类别类型"
  ListType            text(100)
  ListSn              int
  StopUseState        bit
  as
    SELECT C.ID, C.MessageClsNo, C.MessageClsName, C.MessageClsType, K.MessageTypeName AS MessageClsTypeNm, C.ListType, C.ListSn,
           C.StopUseState
    FROM TDH003 C LEFT OUTER JOIN TAF206 K ON K.MessageTypeNo = C.MessageClsType
)";
}

} // namespace orvia::schema::account
