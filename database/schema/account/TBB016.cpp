#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VBB016: each adjusted line with its delivery line (by SellBN and the line's
// RowMark) and, as the entry grid computes them, the accounting amount
// without tax (UnTxCalc) and the gross profit at the accounting price.
const char* TBB016()
{
    return R"(
table TBB016  the adjusted lines of an accounting unit-price adjustment
  detail of TBB015
  ID                  identity
  BlNo                text(20)
  RowNo               int
  RowMark             int
  SellBillRowMark     int
  TxCalcPrice         decimal(19,4)
  UnTxCalcPrice       decimal(19,4)
  BlKindNo            text(20)
  index BlNo

view VBB016  adjusted lines with their delivery lines, accounting amounts and gross profits
  ID                  int
  BlNo                text(20)
  RowNo               int
  RowMark             int
  SellBillRowMark     int
  TxCalcPrice         decimal(19,4)
  UnTxCalcPrice       decimal(19,4)
  BlKindNo            text(20)
  BlKindName          text(100)
  PrdWithinNo         text(20)
  PrdNm               text(500)
  FactNo              text(50)
  Num                 decimal(18,4)
  Price               money
  SaleCost            money
  SaleCostPrice       money
  TxSum               money
  UnTxSum             money
  Taxrate             decimal(18,4)
  UnTxCalc            decimal(19,4)
  Grossprofit         decimal(19,4)
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.SellBillRowMark, R.TxCalcPrice, R.UnTxCalcPrice, R.BlKindNo, B.BlKindName,
           L.PrdWithinNo, P.PrdNm, P.FactNo, L.Num, L.Price, L.SaleCost, L.SaleCostPrice, L.TxSum, L.UnTxSum, L.Taxrate,
           R.UnTxCalcPrice * L.Num AS UnTxCalc, L.UnTxSum - R.UnTxCalcPrice * L.Num AS Grossprofit
    FROM TBB016 R
    INNER JOIN TBB015 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TBC004 L ON L.BlKindNo = 'TBC003' AND L.BlNo = M.SellBN AND L.RowMark = R.SellBillRowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = R.BlKindNo
)";
}

} // namespace orvia::schema::account
