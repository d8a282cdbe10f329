/*
 * Returns the schema text of the rebate verification table and of a view that lists two sorts of
 * bill side by side, received rebates and promises. Received amounts go to jie and promised
 * amounts to dai, so the rows of one RtnVerifyNo can be netted by summing EndMoney.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA024()
{
    // Received 300 and promised 300 under one number give rows of 300 and -300, which sum to 0.
    // The view reads the stored BlStateMark and does not compare the sums itself.
    return R"(
table TBA024  purchase rebate verifications: one a number, finished when its received rebates equal its promises
  RtnVerifyNo         int not null
  ComNo               text(20)
  CAUnitNo            text(20)
  RecManNo            text(20)
  RecDt               datetime
  VerifyDt            datetime
  BlStateMark         int default 0
  unique RtnVerifyNo

view VBA024  the bills of the rebate verifications: the rebate bills as received, the promises as promised, each with its state
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationTypeNo     text(20)
  OperationDt         datetime
  RecManNo            text(20)
  Memo                text(500)
  jie                 money
  dai                 money
  EndMoney            money
  RtnVerifyNo         int
  InvVerifyMark       text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  SquareManTypeNo     text(10)
  as
    SELECT B.BlKindNo, B.BlNo, B.ComNo, B.CAUnitNo, B.OperationTypeNo, B.OperationDt, B.RecManNo, B.Memo, B.jie, B.dai,
           B.jie - B.dai AS EndMoney, COALESCE(B.RtnVerifyNo, 0) AS RtnVerifyNo,
           CASE WHEN B.RtnVerifyNo IS NULL THEN '未核销' WHEN H.BlStateMark = 1 THEN '已完结' ELSE '未完结' END AS InvVerifyMark,
           B.BlProcStateNo, B.BlActStateNo, 'WLDW' AS SquareManTypeNo
    FROM (SELECT R.BlKindNo, R.BlNo, R.ComNo, R.CAUnitNo, CAST(NULL AS VARCHAR(20)) AS OperationTypeNo, R.OperationDt, R.RecManNo,
                 R.Memo, COALESCE((SELECT SUM(L.RtnSum) FROM TBA007 L WHERE L.BlNo = R.BlNo), 0) AS jie, CAST(0 AS MONEY) AS dai,
                 R.RtnVerifyNo, R.BlProcStateNo, R.BlActStateNo
          FROM TBA006 R
          UNION ALL
          SELECT P.BlKindNo, P.BlNo, P.ComNo, P.CAUnitNo, P.OperationTypeNo, P.OperationDt, P.RecManNo, P.Memo, CAST(0 AS MONEY),
                 COALESCE((SELECT SUM(L.RtnAcceptanceSum) FROM TBA023 L WHERE L.BlNo = P.BlNo), 0), P.RtnVerifyNo, P.BlProcStateNo,
                 P.BlActStateNo
          FROM TBA022 P) B
    LEFT OUTER JOIN TBA024 H ON H.RtnVerifyNo = B.RtnVerifyNo
)";
}

} // namespace orvia::schema::account
