/*
 * Builds one schema text that holds the table of sales bill lines and four views over it, then
 * joins on whatever OtherProgramViews returns for the same table name. Three of the views are line
 * lists: one adds product and unit names, one also adds the bill header, and one adds a counter
 * from the paired purchase line. The fourth reads no sales lines at all, but brings receipts,
 * opening invoices and invoices into one debit and credit list. The joined text is made on the
 * first call and kept, so later calls return the same characters.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The goods lines of the sales bills. A line made from a sales order names its
// order line by ShiftToBlKindNo 'TBB001', ShiftToBN and ShiftToBlRowMark; a
// return line names its delivery's line the same way. The index led by BlNo is
// the one the views that bills are taken over from probe a bill's lines by (see TBC002).
const char* TBC004()
{
    // The string is static because the function hands out a bare pointer into it; a local string
    // would be gone by the time the caller reads. Initialisation runs once, so OtherProgramViews
    // is asked only on the first call. The literal ends with a line break, which lets the appended
    // text start on a line of its own. Inside the raw literal a closing bracket followed directly
    // by a double quote would end the text, so a quoted column label must stay separated from a
    // type such as decimal(18,4) by a blank.
    static const std::string text = R"(
table TBC004  goods lines of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  DepositaryNo        text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4) default 0
  AddupOutInNum       decimal(18,4) default 0
  AddupTurnTxSum      money default 0
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  index BlKindNo, BlNo, RowMark
  index BlNo, BlKindNo
  index ShiftToBlKindNo, ShiftToBN

view VBC004  goods lines of the sales bills with their products and units
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  FactNo              text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost, ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum,
           ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum, ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL,
           L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Memo
    FROM TBC004 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo

view VBC004_02  goods lines of the sales deliveries with their bills
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  CAUnitNo            text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  FactNo              text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, B.OperationDt, B.ComNo, B.CAUnitNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm,
           P.PrdCode, P.FactNo, L.MainMeasUnitNo, M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num,
           L.AssistNum, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum,
           ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL, L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo,
           L.ShiftToBN, L.ShiftToBlRowMark
    FROM TBC004 L
    INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo

view VBC004_5  goods lines of the inter-company sales returns with what their paired purchase return's lines took out of stock
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  InAddupOutInNum     decimal(18,4)  "累计入库数量"
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.SaleCost,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum,
           ISNULL(R.AddupOutInNum, 0) AS InAddupOutInNum, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Memo
    FROM TBC004 L
    LEFT OUTER JOIN TBC002 R ON R.BlKindNo = 'TBC001_4' AND R.ShiftToBlKindNo = L.BlKindNo AND R.ShiftToBN = L.BlNo
                             AND R.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
    WHERE L.BlKindNo = 'TBC003_5'

view VBC004_06  every bill a purchase invoice verification takes: approved receipts (returns negative) and opening invoices as debit, invoices as credit
  BlKindNo            text(30)
  BlNo                text(30)
  InvVerifyNo         int
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  ComNo               text(20)
  jie                 money
  dai                 money
  EndMoney            money
  OperationDt         datetime
  InvVerifyMark       text(20)
  InvVerifyDt         datetime  "核销日期"
  RecManNo            text(20)
  EmpNo               text(20)
  InvNo               text(50)
  InvTypeName         text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  Memo                text(500)
  ShiftToBlkindNo     text(30)
  ShiftToBN           text(30)
  as
    SELECT B.BlKindNo, B.BlNo, COALESCE(B.InvVerifyNo, 0) AS InvVerifyNo, B.SquareManTypeNo, B.CAUnitNo, B.ComNo,
           B.jie, B.dai, B.jie - B.dai AS EndMoney, B.OperationDt,
           CASE WHEN B.InvVerifyNo IS NULL THEN '未核销' WHEN H.BlStateMark = 1 THEN '已完结' ELSE '未完结' END AS InvVerifyMark,
           H.OperationDt AS InvVerifyDt, B.RecManNo, B.EmpNo, B.InvNo, B.InvTypeName, B.OperationTypeNo, O.OperationTypeName,
           B.Memo, B.ShiftToBlkindNo, B.ShiftToBN
    FROM (SELECT R.BlKindNo, R.BlNo, R.InvVerifyNo, R.SquareManTypeNo, R.CAUnitNo, R.ComNo,
                 CASE WHEN R.BlKindNo = 'TBC001_2' THEN -COALESCE(L.TxSum, 0) ELSE COALESCE(L.TxSum, 0) END AS jie,
                 CAST(0 AS MONEY) AS dai, R.OperationDt, R.RecManNo, R.EmpNo, CAST(NULL AS VARCHAR(50)) AS InvNo,
                 CAST(NULL AS VARCHAR(50)) AS InvTypeName, R.OperationTypeNo, R.Memo, R.ShiftToBlKindNo AS ShiftToBlkindNo, R.ShiftToBN
          FROM TBC001 R
          LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC002 GROUP BY BlKindNo, BlNo) L
            ON L.BlKindNo = R.BlKindNo AND L.BlNo = R.BlNo
          WHERE R.BlProcStateNo = 'REA' AND R.BlKindNo IN ('TBC001', 'TBC001_2')
          UNION ALL
          SELECT 'TBA005', S.StartNo, S.InvVerifyNo, S.SquareManTypeNo, S.CAUnitNo, S.ComNo, COALESCE(S.Sum, 0), CAST(0 AS MONEY),
                 CAST(NULL AS DATETIME), CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(20)), S.BlNo, CAST(NULL AS VARCHAR(50)),
                 CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(500)), CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(30))
          FROM TBA005 S
          UNION ALL
          SELECT 'TBA004', I.BlNo, I.InvVerifyNo, I.SquareManTypeNo, I.CAUnitNo, I.ComNo, CAST(0 AS MONEY), COALESCE(I.InvSum, 0),
                 I.MakeOutDt, I.RecManNo, CAST(NULL AS VARCHAR(20)), I.InvNo, T.InvTypeName, CAST(NULL AS VARCHAR(20)), I.Memo,
                 CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(30))
          FROM TBA004 I
          LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = I.InvTypeNo) B
    LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = B.InvVerifyNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
)" + OtherProgramViews("TBC004");
    // The pointer refers to the static string's own buffer, so it stays valid until the program
    // shuts down, and the caller must not free it.
    return text.c_str();
}

} // namespace orvia::schema::account
