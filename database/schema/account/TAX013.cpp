#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX013()
{
    return R"(
table TAX013  religions
  ID                  identity
  ReligionNo          text(20) key
  ReligionName        text(50)
  ReligionCode        text(20)
  StopUseState        bit default 1
  ListSn              int
  unique ReligionName
  unique ReligionCode
)";
}

} // namespace orvia::schema::account
