/*
 * Supplies the schema text of a view that reads products from TAF068 and looks up the name of
 * their main unit.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* VAF068_3()
{
    // A product without a matching unit stays, with MainMeasUnitName NULL; stopped products are
    // not filtered out.
    return R"(
view VAF068_3  what a bill line takes from its product: units and tax rate
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  Taxrate             decimal(18,4)
  StopUseState        bit
  as
    SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, P.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, P.AssistMeasUnitNo,
           P.Taxrate, P.StopUseState
    FROM TAF068 P
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
