/*
 * Supplies the schema text of the rebate promises and of three views stacked on one another.
 * VBA022 adds names and the promised sum from TBA023. VBA022_1 reads VBA022 and shares the rebates
 * received under a verification among its promises, and VBA022_2 reads VBA022_1 and shares a
 * promise's paid sum among its rows. The views therefore have to be created in this order, and a
 * changed column in one reaches the next. RtnVerifyNo ties promises, received bills and the
 * verification head in TBA024 together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VBA022_1 computes Avail as the rebates received under the verification less the sums of its
// earlier promises. With 100 received and promises of 60, 50 and 30 in date order, Avail is 100,
// 40 and -10, so PaySum is 60, 40 and 0 and UnPaySum 0, 10 and 30. BlNo breaks ties on the date;
// without it two promises of one day would both be given the same money. A promise without a
// verification gets PaySum 0 and VerifyStateNo -1, and VerifyMark 1 sets PaySum to the full
// promise whatever was received.
const char* TBA022()
{
    // VBA022_2 repeats the sharing inside a promise: Avail is its PaySum less the rows before, by
    // RowNo and then ID. A promise paid 40 with two rows of 25 pays 25 and 15, leaving 0 and 10
    // open. A null RtnAcceptanceSum counts as 0. The promised sum is fetched by subquery, so a
    // promise with several TBA023 rows stays one row and one without rows gets 0. TBA024 must hold
    // one head per RtnVerifyNo, or VBA022_1 would list a promise twice and VBA022_2 would repeat
    // its rows.
    return R"(
table TBA022  purchase rebate promises: what a supplier has promised to pay back
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) not null
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationTypeNo     text(20)
  OperationDt         datetime
  RecManNo            text(20)
  RecDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  RtnVerifyNo         int
  unique BlNo
  index ComNo, CAUnitNo

view VBA022  the rebate promises with their names, states and promised sum
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)  "公司"
  CAUnitNo            text(20)  "供应商"
  CAUnitNm            text(500)  "供应商"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationDt         datetime
  RecManNo            text(20)
  RecManName          text(50)
  RecDt               datetime
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  RtnVerifyNo         int
  RtnAcceptanceSum    money
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.ComNo, C.ComNm, P.CAUnitNo, U.CAUnitNm, P.OperationTypeNo, O.OperationTypeName, P.OperationDt,
           P.RecManNo, R.EmpNm AS RecManName, P.RecDt, P.BlProcStateNo, S.BlProcStateName, P.BlActStateNo,
           CASE WHEN P.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, P.Memo, P.RtnVerifyNo,
           COALESCE((SELECT SUM(L.RtnAcceptanceSum) FROM TBA023 L WHERE L.BlNo = P.BlNo), 0) AS RtnAcceptanceSum
    FROM TBA022 P
    LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.CAUnitNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = P.OperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = P.BlProcStateNo
view VBA022_1  the rebate promises with their promised sum and how much of it their verification's received rebates pay, the promises of a verification paid in date order (all of them once it is finished)
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  SquareManTypeNo     text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationDt         datetime
  RtnSum              money
  PaySum              money
  UnPaySum            money
  RtnVerifyNo         int
  VerifyMark          int
  VerifyStateNo       int
  VerifyMarkName      text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  RecManNo            text(20)
  RecManName          text(50)
  RecDt               datetime
  Memo                text(500)
  as
    SELECT V.ID, V.BlKindNo, K.BlKindName, V.BlNo, V.ComNo, V.ComNm, V.CAUnitNo, V.CAUnitNm, 'WLDW' AS SquareManTypeNo,
           V.OperationTypeNo, V.OperationTypeName, V.OperationDt, V.RtnAcceptanceSum AS RtnSum, A.PaySum,
           V.RtnAcceptanceSum - A.PaySum AS UnPaySum, A.RtnVerifyNo, A.VerifyMark,
           CASE WHEN A.RtnVerifyNo = 0 THEN -1 ELSE A.VerifyMark END AS VerifyStateNo,
           CASE WHEN A.RtnVerifyNo = 0 THEN '未核销' WHEN A.VerifyMark = 1 THEN '已完结' ELSE '未完结' END AS VerifyMarkName,
           V.BlProcStateNo, V.BlProcStateName, V.BlActStateNo, V.BlActStateName, V.RecManNo, V.RecManName, V.RecDt, V.Memo
    FROM VBA022 V
    INNER JOIN (SELECT G.BlNo, G.RtnVerifyNo, G.VerifyMark,
                       CASE WHEN G.RtnVerifyNo = 0 THEN 0 WHEN G.VerifyMark = 1 THEN G.Promised WHEN G.Avail <= 0 THEN 0
                            WHEN G.Avail >= G.Promised THEN G.Promised ELSE G.Avail END AS PaySum
                FROM (SELECT P.BlNo, COALESCE(P.RtnVerifyNo, 0) AS RtnVerifyNo, COALESCE(H.BlStateMark, 0) AS VerifyMark,
                             COALESCE((SELECT SUM(L.RtnAcceptanceSum) FROM TBA023 L WHERE L.BlNo = P.BlNo), 0) AS Promised,
                             COALESCE((SELECT SUM(R.RtnSum) FROM TBA007 R INNER JOIN TBA006 B ON B.BlNo = R.BlNo
                                       WHERE B.RtnVerifyNo = P.RtnVerifyNo), 0)
                             - COALESCE((SELECT SUM(L.RtnAcceptanceSum) FROM TBA023 L INNER JOIN TBA022 Q ON Q.BlNo = L.BlNo
                                         WHERE Q.RtnVerifyNo = P.RtnVerifyNo
                                           AND (Q.OperationDt < P.OperationDt OR (Q.OperationDt = P.OperationDt AND Q.BlNo < P.BlNo))), 0) AS Avail
                      FROM TBA022 P
                      LEFT OUTER JOIN TBA024 H ON H.RtnVerifyNo = P.RtnVerifyNo) G) A ON A.BlNo = V.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo

view VBA022_2  the promised rebates of the promises, each row paid in row order from what its promise is paid
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  RowNo               int
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  SquareManTypeNo     text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationDt         datetime
  RtnKindNo           text(20)
  RtnKindName         text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  RtnAcceptanceSum    money
  RtnSum              money
  PaySum              money
  UnPaySum            money
  RtnVerifyNo         int
  VerifyMark          int
  VerifyStateNo       int
  VerifyMarkName      text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  RecManNo            text(20)
  RecManName          text(50)
  RecDt               datetime
  Memo                text(500)
  as
    SELECT X.ID, P.BlKindNo, P.BlKindName, P.BlNo, X.RowNo, P.ComNo, P.ComNm, P.CAUnitNo, P.CAUnitNm, P.SquareManTypeNo,
           P.OperationTypeNo, P.OperationTypeName, P.OperationDt, X.RtnKindNo, K.RtnKindName, X.AscrpDeptNo AS DeptNo, D.DeptNm,
           X.AscrpEmpNo AS EmpNo, E.EmpNm, X.RtnAcceptanceSum, X.RtnAcceptanceSum AS RtnSum, X.PaySum,
           X.RtnAcceptanceSum - X.PaySum AS UnPaySum, P.RtnVerifyNo, P.VerifyMark, P.VerifyStateNo, P.VerifyMarkName,
           P.BlProcStateNo, P.BlProcStateName, P.BlActStateNo, P.BlActStateName, P.RecManNo, P.RecManName, P.RecDt, P.Memo
    FROM (SELECT L.ID, L.BlNo, L.RowNo, L.RtnKindNo, L.AscrpDeptNo, L.AscrpEmpNo, COALESCE(L.RtnAcceptanceSum, 0) AS RtnAcceptanceSum,
                 CASE WHEN W.Avail <= 0 THEN 0 WHEN W.Avail >= COALESCE(L.RtnAcceptanceSum, 0) THEN COALESCE(L.RtnAcceptanceSum, 0)
                      ELSE W.Avail END AS PaySum
          FROM TBA023 L
          INNER JOIN (SELECT L2.ID, Q.PaySum - COALESCE((SELECT SUM(B.RtnAcceptanceSum) FROM TBA023 B WHERE B.BlNo = L2.BlNo
                                                          AND (B.RowNo < L2.RowNo OR (B.RowNo = L2.RowNo AND B.ID < L2.ID))), 0) AS Avail
                      FROM TBA023 L2 INNER JOIN VBA022_1 Q ON Q.BlNo = L2.BlNo) W ON W.ID = L.ID) X
    INNER JOIN VBA022_1 P ON P.BlNo = X.BlNo
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = X.RtnKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = X.AscrpDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = X.AscrpEmpNo
)";
}

} // namespace orvia::schema::account
