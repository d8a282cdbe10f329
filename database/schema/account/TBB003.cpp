/*
 * Supplies the definition of one table and two views as constant text; the function computes
 * nothing, keeps no state and hands back a string literal that lives as long as the program, so a
 * caller has nothing to free. VBB003 starts from the books and adds names to the numbers stored in
 * them. VBB003_02 starts from the invoices in TBB004 instead and reaches back to TBB003 through
 * InvBookNo for type and company, and forward to TBB006 through InvVerifyNo for the party. A
 * change to InvBookNo, InvTypeNo or ComNo here therefore also touches what the invoice view shows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoice books: a book covers the invoice numbers StartNo to
// StartNo + InvPages - 1, one TBB004 row each.
const char* TBB003()
{
    // In VBB003_02 the sales of VBC003 are summed per verification before the join, so an invoice
    // stays one row however many sales it covers. Its amount is then split in their ratio: with
    // MakeOutSum 565, TxSum 1130 and UnTxSum 1000, UnTxSum becomes 565 * 1000 / 1130 = 500 and Tax
    // 565 - 500 = 65. Tax is the remainder, not a second rounding, so both parts add up to
    // MakeOutSum. With no sales, or sales that sum to 0, the CASE avoids a division by zero and
    // leaves the full amount untaxed. Numbers without a MakeOutDt are left out.
    return R"(
table TBB003  sales invoice books
  owner 3103
  ID                  identity
  InvBookNo           text(20)
  Start1Dt            datetime
  InvTypeNo           text(20)
  StartNo             int
  InvPages            int
  ComNo               text(20)
  ReceiveDeptNo       text(20)
  ReceiveManNo        text(20)
  RegManNo            text(20)
  BlDt                datetime
  Memo                text(500)
  LogoutDt            datetime
  unique InvBookNo

view VBB003  sales invoice books with their names
  ID                  int
  InvBookNo           text(20)
  Start1Dt            datetime
  InvTypeNo           text(20)
  InvTypeName         text(50)
  StartNo             int
  InvPages            int
  ComNo               text(20)
  ComNm               text(50)
  ReceiveDeptNo       text(20)
  ReceiveDeptName     text(100)
  ReceiveManNo        text(20)
  ReceiveManName      text(50)
  RegManNo            text(20)
  RegManName          text(50)
  BlDt                datetime
  LogoutDt            datetime
  Memo                text(500)
  as
    SELECT B.ID, B.InvBookNo, B.Start1Dt, B.InvTypeNo, T.InvTypeName, B.StartNo, B.InvPages, B.ComNo, C.ComNm, B.ReceiveDeptNo,
           D.DeptNm AS ReceiveDeptName, B.ReceiveManNo, E.EmpNm AS ReceiveManName, B.RegManNo, R.EmpNm AS RegManName, B.BlDt,
           B.LogoutDt, B.Memo
    FROM TBB003 B
    LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.ReceiveDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.ReceiveManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RegManNo

view VBB003_02  the sales invoices issued, each with its party and the untaxed share its verification's sales give it
  ID                  int
  MakeOutDt           datetime
  InvTypeNo           text(20)
  InvTypeName         text(50)
  InvBookNo           text(20)
  InvBookNo_2         text(20)
  InvNo               int
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  SquareManCode       text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  InvStateNo          text(10)
  InvStateName        text(20)
  GathStateNo         int
  GathStateName       text(20)
  MakeOutSum          money
  UnTxSum             money
  Tax                 money
  InvVerifyNo         int
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  as
    SELECT I.ID, I.MakeOutDt, B.InvTypeNo, T.InvTypeName, I.InvBookNo, I.InvBookNo AS InvBookNo_2, I.InvNo, B.ComNo,
           V.SquareManTypeNo,
           CASE V.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END AS SquareManTypeName,
           P.SquareManCode, V.CAUnitNo, P.SquareManName AS CAUnitNm, I.InvStateNo, S.InvStateName,
           2 AS GathStateNo, '未收款' AS GathStateName, I.MakeOutSum,
           CASE WHEN ISNULL(X.TxSum, 0) = 0 THEN I.MakeOutSum ELSE ROUND(I.MakeOutSum * X.UnTxSum / X.TxSum, 2) END AS UnTxSum,
           CASE WHEN ISNULL(X.TxSum, 0) = 0 THEN 0 ELSE I.MakeOutSum - ROUND(I.MakeOutSum * X.UnTxSum / X.TxSum, 2) END AS Tax,
           I.InvVerifyNo, I.HandleManNo AS RecManNo, E.EmpNm AS RecManName, V.Memo
    FROM TBB004 I
    LEFT OUTER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo
    LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo
    LEFT OUTER JOIN TAS023 S ON S.InvStateNo = I.InvStateNo
    LEFT OUTER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo AND P.SquareManNo = V.CAUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = I.HandleManNo
    LEFT OUTER JOIN (SELECT CAST(NULLIF(InvVerifyNo, '') AS INTEGER) AS InvVerifyNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum
                     FROM VBC003 WHERE InvVerifyNo IS NOT NULL GROUP BY CAST(NULLIF(InvVerifyNo, '') AS INTEGER)) X
      ON X.InvVerifyNo = I.InvVerifyNo
    WHERE I.MakeOutDt IS NOT NULL
)";
}

} // namespace orvia::schema::account
