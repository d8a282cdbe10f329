#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which level each city (an administrative area) is of.
const char* TCA018()
{
    return R"(
table TCA018  cities of the city levels
  writer 3734 a city level keeps its areas, and a deleted one takes them along
  ID                  identity
  AdminAreaNo         text(20)  "城市"
  CityLeveledNo       text(20)  "城市级别"
  unique AdminAreaNo
)";
}

} // namespace orvia::schema::account
