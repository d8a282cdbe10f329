#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels cities are put in for travel standards.
const char* TCA017()
{
    return R"(
table TCA017  city levels of the travel standards
  ID                  identity
  CityLeveledNo       text(20) key  "城市级别"
  CityLeveledName     text(50)  "城市级别名称"
)";
}

} // namespace orvia::schema::account
