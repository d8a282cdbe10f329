#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS079()
{
    return R"(
table TAS079  buttons of the picture menu: one per system, with its picture and its places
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

table TAS102  pictures of a product's picture menu
  ID                  identity
  PrdNo               text(20)
  CurrencyButtonPicture binary
  EditionPicture      binary
  ReturnPicture       binary

table TAS093  bills of one object made from the bills of another, by an operation
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  ParentBlNo          int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
