/*
 * Defines the verification table and three views built in layers over it. InvVerifyNo is the only
 * link between the sides: sales bills, opening entries and invoices each carry it in their own
 * table, while TBB006 holds the head data and no amounts. VBB006_2 brings the sales side into one
 * row shape, and the other two views total that side from it and the invoice side straight from
 * TBB004. VBB006 starts from the verifications, so one without sales still appears with zero sums;
 * VBB006_1 starts from the sales, so it also shows what has no verification. A change to VBB006_2
 * reaches both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoice verifications: for one company and one settlement party,
// sales bills and opening entries matched with invoices. BlState 1 when the
// invoices cover the sales exactly, 0 while a difference remains.
// VBB006_2 is what may be verified: the sales bills in force, each with the
// amount it puts up for invoicing (returns negative), and the opening
// entries by StartNo; the first six letters of its BlKindNo name the table
// that keeps the row's InvVerifyNo. VBB006 sums a verification's sides;
// VBB006_1 sums a party's sales per verification (0: not verified).
const char* TBB006()
{
    // In VBB006_2 each line table is summed per bill before joining; joined raw, 3 TBC004 lines
    // and 2 TBC022 lines would make 6 rows and inflate the sums. With 1000 in TBC004 and 200 in
    // TBC022, a TBC003 bill gives 800 and a TBC003_2 bill -800; TBC003_4 counts TBC027 alone.
    // UNION ALL matches columns by position, so the opening entries pad with NULL and their BlNo
    // lands in ShiftToBN. In VBB006_1 group 0 finds no TBB006 row, so BlState falls to 2. Its
    // invoice total is joined per verification and would repeat if one held two parties' sales.
    return R"(
table TBB006  sales invoice verifications
  ID                  identity
  InvVerifyNo         int
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  RecManNo            text(20)
  BlState             bit default 0
  Memo                text(500)
  unique InvVerifyNo

view VBB006_2  sales bills and opening entries that may be verified, with the amount each puts up for invoicing
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  TxSum               money
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  InvVerifyNo         int
  DeptNm              text(100)
  EmpNm               text(50)
  ContractNo          text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  Memo                text(500)
  ShiftToBN           text(30)
  as
    SELECT B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt,
           CASE WHEN B.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN ISNULL(RB.TxSum, 0) - ISNULL(L.TxSum, 0)
                WHEN B.BlKindNo = 'TBC003_4' THEN ISNULL(SV.TxSum, 0)
                ELSE ISNULL(L.TxSum, 0) - ISNULL(RB.TxSum, 0) END AS TxSum,
           B.ComNo, B.SquareManTypeNo, B.CAUnitNo, CAST(NULLIF(B.InvVerifyNo, '') AS INTEGER) AS InvVerifyNo,
           D.DeptNm, E.EmpNm, B.ContractNo, B.OperationTypeNo, T.OperationTypeName, B.Memo, B.ShiftToBN
    FROM TBC003 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC004 GROUP BY BlKindNo, BlNo) L
      ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC022 GROUP BY BlKindNo, BlNo) RB
      ON RB.BlKindNo = B.BlKindNo AND RB.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC027 GROUP BY BlKindNo, BlNo) SV
      ON SV.BlKindNo = B.BlKindNo AND SV.BlNo = B.BlNo
    WHERE B.BlProcStateNo = 'REA' AND B.BlKindNo IN ('TBC003', 'TBC003_2', 'TBC003_3', 'TBC003_4', 'TBC003_5')
    UNION ALL
    SELECT 'TBB005', '销售发票期初', O.StartNo, NULL, ISNULL(O.Sum, 0), O.ComNo, O.SquareManTypeNo, O.CAUnitNo, O.InvVerifyNo,
           NULL, NULL, NULL, NULL, NULL, NULL, O.BlNo
    FROM TBB005 O

view VBB006  sales invoice verifications with their party and the sums of their opening entries, sales and invoices
  ID                  int
  InvVerifyNo         int
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  RecManNo            text(20)
  BlState             int
  Memo                text(500)
  Sum                 money
  TxSum               money
  MakeOutSum          money
  as
    SELECT V.ID, V.InvVerifyNo, V.OperationDt, V.BlDt, V.ComNo, V.SquareManTypeNo, V.CAUnitNo, P.SquareManName AS CAUnitNm,
           V.RecManNo, V.BlState, V.Memo, ISNULL(S.Sum, 0) AS Sum, ISNULL(S.TxSum, 0) AS TxSum,
           ISNULL(I.MakeOutSum, 0) AS MakeOutSum
    FROM TBB006 V
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo AND P.SquareManNo = V.CAUnitNo
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(CASE WHEN BlKindNo = 'TBB005' THEN TxSum ELSE 0 END) AS Sum,
                            SUM(CASE WHEN BlKindNo = 'TBB005' THEN 0 ELSE TxSum END) AS TxSum
                     FROM VBB006_2 WHERE InvVerifyNo IS NOT NULL GROUP BY InvVerifyNo) S ON S.InvVerifyNo = V.InvVerifyNo
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(MakeOutSum) AS MakeOutSum FROM TBB004 WHERE InvVerifyNo IS NOT NULL
                     GROUP BY InvVerifyNo) I ON I.InvVerifyNo = V.InvVerifyNo

view VBB006_1  a party's sales per verification, 0 for those not verified, with the verification's invoices and state
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  SquareManCode       text(50)
  CAUnitNm            text(500)
  InvVerifyNo         int
  OperationDt         datetime
  BlDt                datetime
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  BlState             int
  BlStateName         text(6)
  TxSum               money
  Sum                 money
  MakeOutSum          money
  as
    SELECT S.ComNo, S.SquareManTypeNo, S.CAUnitNo, P.SquareManCode, P.SquareManName AS CAUnitNm, S.InvVerifyNo,
           V.OperationDt, V.BlDt, V.RecManNo, R.EmpNm AS RecManName, V.Memo,
           CASE WHEN V.BlState = 1 THEN 1 WHEN V.BlState = 0 THEN 0 ELSE 2 END AS BlState,
           CASE WHEN V.BlState = 1 THEN '已完结' WHEN V.BlState = 0 THEN '未完结' ELSE '未核销' END AS BlStateName,
           S.TxSum, S.Sum, ISNULL(I.MakeOutSum, 0) AS MakeOutSum
    FROM (SELECT ComNo, SquareManTypeNo, CAUnitNo, ISNULL(InvVerifyNo, 0) AS InvVerifyNo,
                 SUM(CASE WHEN BlKindNo = 'TBB005' THEN 0 ELSE TxSum END) AS TxSum,
                 SUM(CASE WHEN BlKindNo = 'TBB005' THEN TxSum ELSE 0 END) AS Sum
          FROM VBB006_2 GROUP BY ComNo, SquareManTypeNo, CAUnitNo, ISNULL(InvVerifyNo, 0)) S
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(MakeOutSum) AS MakeOutSum FROM TBB004 WHERE ISNULL(InvVerifyNo, 0) <> 0
                     GROUP BY InvVerifyNo) I ON I.InvVerifyNo = S.InvVerifyNo
    LEFT OUTER JOIN TBB006 V ON V.InvVerifyNo = S.InvVerifyNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = S.SquareManTypeNo AND P.SquareManNo = S.CAUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = V.RecManNo
)";
}

} // namespace orvia::schema::account
