#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX012()
{
    return R"(
table TAX012  political status
  ID                  identity
  PolityVisageNo      text(20) key
  PolityVisageName    text(50)
  PolityVisageCode    text(20)
  StopUseState        bit default 1
  ListSn              int
  unique PolityVisageName
  unique PolityVisageCode
)";
}

} // namespace orvia::schema::account
