/*
 * Supplies the schema text for the city levels and a view that counts the TCA018 areas assigned to
 * each.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels cities are put in for travel standards.
const char* TCA017()
{
    // The count runs per level, so a level without areas shows 0. TCA018 holds an area once, so it
    // counts towards one level at most.
    return R"(
table TCA017  city levels of the travel standards
  ID                  identity
  CityLeveledNo       text(20) key  "城市级别"
  CityLeveledName     text(50)  "城市级别名称"
  StartState          bit default 1  "启用"

view VCA017  city levels with the number of their areas
  ID                  int
  CityLeveledNo       text(20)  "城市级别"
  CityLeveledName     text(50)  "城市级别名称"
  StartState          bit  "启用"
  AreaCount           int  "城市数"
  as
    SELECT L.ID, L.CityLeveledNo, L.CityLeveledName, L.StartState,
           (SELECT COUNT(*) FROM TCA018 A WHERE A.CityLeveledNo = L.CityLeveledNo) AS AreaCount
    FROM TCA017 L
)";
}

} // namespace orvia::schema::account
