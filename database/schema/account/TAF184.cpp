/*
 * Gives the schema text of the tree of measure units, with one view that adds the parent's name
 * and a narrower one for taking units over.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// ParentMeasUnit holds the MeasUnitNo of another row of the same table, not its ID.
const char* TAF184()
{
    // VAF184 joins the table to itself. The join is an outer one because a unit at the root has no
    // parent row and would vanish with an inner join; its ParentMeasUnitNm is null. VAF184_Import
    // does not filter on StopUseState, so it lists units in either state.
    return R"(
table TAF184  measure units: a tree by ParentMeasUnit
  ID                  identity
  MeasUnitNo          text(20) key
  MeasUnitName        text(50)
  MeasUnitCode        text(20)
  ParentMeasUnit      text(20)
  ConvQuan            float
  ListSn              int
  StopUseState        bit default 1
  NoPath              text(500)
  NamePath            text(1000)
  index ParentMeasUnit

view VAF184  the measure units with their parent's name
  ID                  int
  MeasUnitNo          text(20)
  MeasUnitName        text(50)
  MeasUnitCode        text(20)
  ParentMeasUnit      text(20)
  ParentMeasUnitNm    text(50)
  ConvQuan            float
  ListSn              int
  StopUseState        bit
  NoPath              text(500)
  NamePath            text(1000)
  as
    SELECT U.ID, U.MeasUnitNo, U.MeasUnitName, U.MeasUnitCode, U.ParentMeasUnit, P.MeasUnitName AS ParentMeasUnitNm,
           U.ConvQuan, U.ListSn, U.StopUseState, U.NoPath, U.NamePath
    FROM TAF184 U LEFT OUTER JOIN TAF184 P ON P.MeasUnitNo = U.ParentMeasUnit

view VAF184_Import  the measure units to take over
  MeasUnitNo          text(20)
  MeasUnitName        text(50)
  MeasUnitCode        text(20)
  NoPath              text(500)
  NamePath            text(1000)
  as
    SELECT MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath FROM TAF184
)";
}

} // namespace orvia::schema::account
