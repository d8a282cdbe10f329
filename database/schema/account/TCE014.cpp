/*
 * Gives the schema text for the units of assessed work, which assessment types refer to by
 * MeasUnitNo, and a view that puts their state into words.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The measure units in which assessed work is counted.
const char* TCE014()
{
    // StopUseState reads against its name: 1 means in use and is the default, so a new unit can be
    // used at once. The view shows '停用' for 0 and for null alike.
    return R"(
table TCE014  performance measure units
  owner 3920
  ID                  identity
  MeasUnitNo          text(20) key  "计量单位编号"
  MeasUnitName        text(50)  "计量单位名称"
  StopUseState        bit default 1  "启用状态"
  unique MeasUnitName

view VCE014  measure units with the text of their state
  ID                  int
  MeasUnitNo          text(20)  "计量单位编号"
  MeasUnitName        text(50)  "计量单位名称"
  StopUseState        bit  "启用状态"
  StopUseStateName    text(10)  "启用状态"
  as
    SELECT ID, MeasUnitNo, MeasUnitName, StopUseState, CASE WHEN StopUseState = 1 THEN '启用' ELSE '停用' END AS StopUseStateName
    FROM TCE014
)";
}

} // namespace orvia::schema::account
