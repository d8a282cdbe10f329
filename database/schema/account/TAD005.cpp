#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels that grade administrative areas.
const char* TAD005()
{
    return R"(
table TAD005  area levels
  ID                  identity
  AreaLevelNo         text(20) key
  AreaLevelName       text(50)
  AreaLevelCode       text(20)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
