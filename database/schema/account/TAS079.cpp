#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS079()
{
    return R"(
table TAS079  buttons of the picture menu: one per system, with its picture and its places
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
  index SysNo
)";
}

} // namespace orvia::schema::account
