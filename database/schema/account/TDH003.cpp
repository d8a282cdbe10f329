#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDH003()
{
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
)";
}

} // namespace orvia::schema::account
