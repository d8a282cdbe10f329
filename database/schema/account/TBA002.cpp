/*
 * Returns the schema text of the order lines and of a view that adds product and main unit names.
 * The lines feed both views of the orders: VBA001 adds up their amounts and quantities, and
 * VBA001_01 reads them through VBA002.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// AddupTurnNum is the running quantity that VBA001 adds up and compares with the sum of Num to
// tell how far an order is received. It starts at 0, so a new line counts as not received.
const char* TBA002()
{
    // RowMark, not RowNo, is what VBA001_01 matches with StockRowMark in TBA017, so changing it on
    // a stored line cuts the line off from its plan lines. The outer joins keep a line whose
    // product or unit is not found. The assisting unit comes as a number only; VBA001_01 looks up
    // its name.
    return R"(
table TBA002  lines of the purchase orders
  detail of TBA001
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 float
  AssistNum           float
  Price               money
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  AddupTurnNum        float default 0
  AddupTurnTxSum      money default 0
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int  "来源行"
  Memo                text(500)
  index BlNo
  index PrdWithinNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBA002  the purchase order lines with their products and units
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  Num                 float
  AssistNum           float
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupTurnNum        float
  AddupTurnTxSum      money
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.AddupTurnNum, L.AddupTurnTxSum, L.ShiftToBlKindNo, L.ShiftToBlNo, L.ShiftToBlRowMark,
           L.Memo
    FROM TBA002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
