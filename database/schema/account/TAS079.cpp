/*
 * Declares the picture menu's buttons, where a row added without ButtonType is a system's button.
 * Given and custom places are separate columns, so a moved button can be stored without
 * overwriting its given place. The index on SysNo does not itself limit a system to one button.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS079()
{
    return R"(
table TAS079  buttons of the picture menu: one per system with its picture and places; others (ButtonType not 1) carry a link
  shared the custom places of the picture menu's buttons, which whoever arranges his desktop moves
  ID                  identity
  SysNo               text(20)
  PositionNo          text(20)
  CustomPosition      text(20)
  ButtonType          int default 1
  IfListLable         bit default 1
  ButtonPicture       binary
  LineLayOut          memo
  CustomLineLayOut    memo
  ParentNo            text(20)
  NodeName            text(100)
  LinkType            int
  LinkObjectList      memo
  LableFont           text(200)
  TitleFont           text(200)
  Visible             bit default 1
  IfUnderlingIn       bit default 0
  index SysNo
)";
}

} // namespace orvia::schema::account
