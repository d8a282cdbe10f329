/*
 * Returns the schema text of the order goods lines and of two views on them. VBB002 adds product,
 * unit and kit names to a line and splits its executed quantity into a sold and a lent part, and
 * VBB002_01 puts goods and service lines into one list. A line is addressed by BlNo and RowMark
 * together: the lending rows find their line by this pair, and a kit's parts point to its row by
 * BlNo and WholeRowMark.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The goods lines of the sales orders. AddupTurnNum and AddupTurnTxSum are
// what deliveries executed of a line, StopUseMark stops its remainder; the
// bills that execute or stop a line write them, the order's save never does.
const char* TBB002()
{
    // In VBB002 the lent part is what TBC009 rows drawn on the line still hold, their Num less
    // their own AddupTurnNum. A line with 8 executed and one such row of 3, of which 1 is turned
    // on, shows JCNum 2 and XHNum 6, so the two always add up to AddupTurnNum. The rows are summed
    // by line before the join; otherwise a line lent twice would appear twice.
    return R"(
table TBB002  goods lines of the sales orders
  detail of TBB001
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdTempName         text(50)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  MainNum             decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  WholeRowMark        int default 0
  AddupTurnNum        decimal(18,4) default 0
  AddupTurnTxSum      money default 0
  StopUseMark         bit default 0
  FutureCostPrice     money  "预计成本价"
  MinSalePrice        money  "最低售价"
  Memo                text(500)
  index BlNo, RowMark
  index PrdWithinNo

view VBB002  goods lines of the sales orders with their products, units and kits
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  FactNo              text(50)
  PrdTempName         text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  MainNum             decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  WholeRowMark        int
  WholePrdNo          text(20)
  WholePrdNm          text(100)
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  StopUseMark         bit
  XHNum               decimal(18,4)   "已销数量"
  XHTxSum             money            "已销金额"
  JCNum               decimal(18,4)   "借出数量"
  JCTxSum             money            "借出金额"
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.PrdTempName,
           L.MainMeasUnitNo, M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo,
           ISNULL(L.MainNum, 0) AS MainNum, L.AssistNum, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax,
           ISNULL(L.WholeRowMark, 0) AS WholeRowMark,
           W.PrdWithinNo AS WholePrdNo, K.WholePrdName AS WholePrdNm,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum,
           ISNULL(L.StopUseMark, 0) AS StopUseMark,
           ISNULL(L.AddupTurnNum, 0) - ISNULL(J.HeldNum, 0) AS XHNum,
           ISNULL(L.AddupTurnTxSum, 0) - ISNULL(J.HeldTxSum, 0) AS XHTxSum,
           ISNULL(J.HeldNum, 0) AS JCNum, ISNULL(J.HeldTxSum, 0) AS JCTxSum, L.Memo
    FROM TBB002 L
    LEFT OUTER JOIN (SELECT ShiftToBN, ShiftToBlRowMark, SUM(ISNULL(Num, 0) - ISNULL(AddupTurnNum, 0)) AS HeldNum,
                            SUM(ISNULL(TxSum, 0) - ISNULL(AddupTurnTxSum, 0)) AS HeldTxSum
                     FROM TBC010 WHERE BlKindNo = 'TBC009' AND ShiftToBlKindNo = 'TBB001'
                     GROUP BY ShiftToBN, ShiftToBlRowMark) J ON J.ShiftToBN = L.BlNo AND J.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TBB009 W ON W.BlNo = L.BlNo AND W.RowMark = L.WholeRowMark AND W.WholeMark = 1
    LEFT OUTER JOIN TAF078 K ON K.WholePrdNo = W.PrdWithinNo

view VBB002_01  the goods and the services of the sales orders in one list
  BlNo                text(30)
  RowNo               int
  PrdNm1              text(500)
  MainNum             decimal(18,4)
  MainMeasUnitName    text(50)
  Price               money
  TxSum               money
  UnTxSum             money
  Tax                 money
  Taxrate             decimal(18,4)
  as
    SELECT L.BlNo, L.RowNo, ISNULL(P.PrdNm, L.PrdTempName) AS PrdNm1, L.MainNum, M.MeasUnitName AS MainMeasUnitName,
           L.Price, L.TxSum, L.UnTxSum, L.Tax, L.Taxrate
    FROM TBB002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
    UNION ALL
    SELECT S.BlNo, S.RowNo, C.ServiceChargeName AS PrdNm1, S.Num AS MainNum, M.MeasUnitName AS MainMeasUnitName,
           S.Price, S.TxSum, S.UnTxSum, S.Tax, S.Taxrate
    FROM TBB025 S
    LEFT OUTER JOIN TAF070 C ON C.ServiceChargeNo = S.ServiceChargeNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = S.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
