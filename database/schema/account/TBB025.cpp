#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The service income lines of the sales orders. AddupTurnInNum is what service
// income bills executed of a line, StopUseMark stops its remainder; the order's
// save writes neither.
const char* TBB025()
{
    return R"(
table TBB025  service income lines of the sales orders
  detail of TBB001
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
)";
}

} // namespace orvia::schema::account
