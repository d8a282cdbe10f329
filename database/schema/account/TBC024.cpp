/*
 * Supplies the schema text for the product rows of the opening-stock bills and a view that adds
 * names and a unit cost. The unit cost is worked out on reading and not stored, so it follows any
 * change of quantity or cost.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rows of the opening-stock bills.
const char* TBC024()
{
    // StCostUniPrice is cost divided by quantity: 500 for 20 pieces gives 25. The CASE returns 0
    // for a null or zero quantity, which keeps one such row from failing the whole query with a
    // division by zero. The unique key is bill number and product, without the bill kind.
    return R"(
table TBC024  rows of the opening-stock bills, a product at most once per bill
  detail of TBC023
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  MainMeasUnitNo      text(20)
  DepositaryNo        text(20)
  SepDepotStNum       float  "分仓结存数量"
  SepDepotStCost      money  "分仓结存成本"
  InStDt              datetime
  index BlNo
  unique BlNo, PrdWithinNo

view VBC024  rows of the opening-stock bills with their names
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  DepositaryNo        text(20)
  DepositaryName      text(100)
  SepDepotStNum       float
  SepDepotStCost      money
  StCostUniPrice      money
  InStDt              datetime
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo, U.MeasUnitName,
           L.DepositaryNo, D.DepositaryName, L.SepDepotStNum, L.SepDepotStCost,
           CASE WHEN COALESCE(L.SepDepotStNum, 0) = 0 THEN 0 ELSE L.SepDepotStCost / L.SepDepotStNum END AS StCostUniPrice,
           L.InStDt
    FROM TBC024 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF063 D ON D.DepositaryNo = L.DepositaryNo

)";
}

} // namespace orvia::schema::account
