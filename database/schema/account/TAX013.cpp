/*
 * Declares the religions under a text key, with name and code each unique and StopUseState set to
 * 1 when not given.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX013()
{
    return R"(
table TAX013  religions
  ID                  identity
  ReligionNo          text(20) key  "宗教编码"
  ReligionName        text(50)  "宗教名称"
  ReligionCode        text(20)  "宗教简称"
  StopUseState        bit default 1
  ListSn              int
  unique ReligionName
  unique ReligionCode
)";
}

} // namespace orvia::schema::account
