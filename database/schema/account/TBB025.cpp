/*
 * Returns the schema text of table TBB025 and two views over it. VBB025 gives the order's lines
 * with the names of their items and units. VBB025_01 gives the same lines and adds ChargedSum, the
 * money that service income bills in TBC027 have charged against each. Progress is thus seen in
 * two ways: AddupTurnInNum is a quantity stored in the line, ChargedSum is summed afresh from the
 * bills at each read.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The service income lines of the sales orders. AddupTurnInNum is what service
// income bills executed of a line, StopUseMark stops its remainder; the order's
// save writes neither.
const char* TBB025()
{
    // VBB025_01 sums TBC027 per order number and RowMark before joining. A line charged 300 and
    // 200 thus stays one row with ChargedSum 500; joining the bills directly would give two rows.
    // An uncharged line shows 0. The test on ShiftToBlKindNo keeps out rows that point to other
    // kinds of bill. Lines are matched by RowMark, not RowNo. By the writer note, a quantity-1
    // line of 1000 charged 400 isn't yet marked in AddupTurnInNum, so only ChargedSum shows that
    // part. VBB025 turns a NULL Num or StopUseMark into 0, VBB025_01 passes it on, and the two
    // name the unit and tax rate columns differently.
    return R"(
table TBB025  service income lines of the sales orders
  detail of TBB001
  writer 2904 a service income bill marks a quantity-1 line charged once its whole amount is covered
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupTurnInNum      decimal(18,4) default 0
  StopUseMark         bit default 0
  Memo                text(500)
  index BlNo, RowMark

view VBB025  service income lines with the names of their items and units
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupTurnInNum      decimal(18,4)
  StopUseMark         bit
  Memo                text(500)
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowNo, S.RowMark, S.ServiceChargeNo, C.ServiceChargeName, S.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, S.AssistMeasUnitNo, ISNULL(S.Num, 0) AS Num, S.AssistNum, S.Price,
           S.TxSum, S.Taxrate, S.UnTxSum, S.Tax, ISNULL(S.AddupTurnInNum, 0) AS AddupTurnInNum,
           ISNULL(S.StopUseMark, 0) AS StopUseMark, S.Memo
    FROM TBB025 S
    LEFT OUTER JOIN TAF070 C ON C.ServiceChargeNo = S.ServiceChargeNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = S.MainMeasUnitNo

view VBB025_01  service income lines of the sales orders with what service income bills charged of each
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  MainMeasUnitNm      text(50)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  TaxRate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupTurnInNum      decimal(18,4)
  ChargedSum          money
  StopUseMark         bit
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.ServiceChargeNo, C.ServiceChargeName, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitNm, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate AS TaxRate,
           L.UnTxSum, L.Tax, ISNULL(L.AddupTurnInNum, 0) AS AddupTurnInNum, ISNULL(U.TxSum, 0) AS ChargedSum, L.StopUseMark, L.Memo
    FROM TBB025 L
    LEFT OUTER JOIN TAF070 C ON C.ServiceChargeNo = L.ServiceChargeNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN (SELECT ShiftToBlNo, ShiftToBlRowMark, SUM(TxSum) AS TxSum FROM TBC027 WHERE ShiftToBlKindNo = 'TBB001'
                     GROUP BY ShiftToBlNo, ShiftToBlRowMark) U ON U.ShiftToBlNo = L.BlNo AND U.ShiftToBlRowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
