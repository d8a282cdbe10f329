#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX032()
{
    return R"(
table TAX032  kinds of social relation
  ID                  identity
  ConnectsNo          text(20) key
  ConnectsName        text(50)
  ConnectsCode        text(20)
  StopUseState        bit default 1
  ListSn              int
  unique ConnectsName
  unique ConnectsCode
)";
}

} // namespace orvia::schema::account
