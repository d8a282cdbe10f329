/*
 * Supplies the schema text of the purchase plan lines and of their view. The table carries the
 * planned quantity beside running totals of what orders have taken, and TBA013 compares the two to
 * tell whether a plan is fully ordered. The view adds names of product, unit, supplier and
 * purchase class.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA014()
{
    // The totals AddupTurnNum and AddupTurnTxSum start at 0 and must follow the order lines
    // recorded in TBA017; if one lags, the plan's purchase state is wrong. The purchase class
    // takes two steps, from the product to its TAF088 row and from there to the name in TAF086, so
    // join G has to come before SC. A product with two rows in TAF088 would show its plan line
    // twice and double sums over the view. SquareManName is looked up in TAF071 whatever
    // SquareManTypeNo says.
    return R"(
table TBA014  lines of the purchase plans; what orders took of them is AddupTurnNum
  detail of TBA013
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  ConsultPrc          money
  TiptopStock         float
  MinStock            float
  DepotStock          float
  ApplyStockNum       float
  Num                 float
  Price               money
  TxSum               money
  AddupTurnNum        float default 0
  AddupTurnTxSum      money default 0
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  Memo                text(500)
  index BlNo, RowMark
  index PrdWithinNo

view VBA014  the purchase plan lines with their products, units, suppliers and purchase classes
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  ConsultPrc          money
  TiptopStock         float
  MinStock            float
  DepotStock          float
  ApplyStockNum       float
  Num                 float
  Price               money
  TxSum               money
  AddupTurnNum        float
  AddupTurnTxSum      money
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManName       text(500)
  StockClsNo          text(20)
  StockClsName        text(100)
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo,
           U.MeasUnitName, L.ConsultPrc, L.TiptopStock, L.MinStock, L.DepotStock, L.ApplyStockNum, L.Num, L.Price,
           L.TxSum, L.AddupTurnNum, L.AddupTurnTxSum, L.SquareManTypeNo, L.SquareManNo, A.CAUnitNm AS SquareManName,
           G.StockClsNo, SC.StockClsName, L.Memo
    FROM TBA014 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF071 A ON A.CAUnitNo = L.SquareManNo
    LEFT OUTER JOIN TAF088 G ON G.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF086 SC ON SC.StockClsNo = G.StockClsNo
)";
}

} // namespace orvia::schema::account
