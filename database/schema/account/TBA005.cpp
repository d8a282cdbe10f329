/*
 * Returns the schema text of the opening amounts and of a view that works out how much of each is
 * covered. The covered amount comes from the credits and debits that VBC004_06 lists for the same
 * InvVerifyNo, added up by group before the join so that an opening invoice stays one row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The inner query names ReceiveSum so that the outer one can subtract it from Sum without
// repeating the calculation. InvTypeName is a MAX over the group, so a group with several invoice
// types shows just one of them.
const char* TBA005()
{
    // ReceiveSum is Credit - Debit + Sum, held between 0 and Sum. With Sum 100, Credit 500 and
    // Debit 560 it is 40, leaving 60 in UnReceiveSum; Debit 700 gives -100, so 0; Debit 450 gives
    // 150, so 100. The test for a null InvVerifyNo gives an ungrouped amount 0; without it the
    // missing group totals would make the result null.
    return R"(
table TBA005  opening purchase invoices: the amounts a settlement party stood open for when the books were started
  ID                  identity
  StartNo             text(30) not null
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  BlNo                text(30)
  Sum                 money
  InvVerifyNo         int
  unique StartNo
  index InvVerifyNo

view VBA005  the opening purchase invoices with their names and what the invoices of their group cover of them
  ID                  int
  StartNo             text(30)  "期初编号"
  ComNo               text(20)
  ComNm               text(50)  "公司"
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)  "结算人类型"
  CAUnitNo            text(20)  "结算人"
  CAUnitNm            text(500)  "结算人"
  BlNo                text(30)  "单据号"
  Sum                 money
  InvVerifyNo         int
  ReceiveSum          money
  UnReceiveSum        money
  InvTypeName         text(50)
  as
    SELECT R.ID, R.StartNo, R.ComNo, R.ComNm, R.SquareManTypeNo, R.SquareManTypeName, R.CAUnitNo, R.CAUnitNm, R.BlNo, R.Sum,
           R.InvVerifyNo, R.ReceiveSum, COALESCE(R.Sum, 0) - R.ReceiveSum AS UnReceiveSum, R.InvTypeName
    FROM (SELECT S.ID, S.StartNo, S.ComNo, C.ComNm, S.SquareManTypeNo,
                 CASE WHEN S.SquareManTypeNo = 'GS' THEN '公司' WHEN S.SquareManTypeNo = 'WLDW' THEN '外部单位'
                      ELSE S.SquareManTypeNo END AS SquareManTypeName,
                 S.CAUnitNo, P.SquareManName AS CAUnitNm, S.BlNo, S.Sum, S.InvVerifyNo,
                 CASE WHEN G.Credit - G.Debit + COALESCE(S.Sum, 0) <= 0 OR S.InvVerifyNo IS NULL THEN CAST(0 AS MONEY)
                      WHEN G.Credit - G.Debit + COALESCE(S.Sum, 0) >= COALESCE(S.Sum, 0) THEN COALESCE(S.Sum, 0)
                      ELSE G.Credit - G.Debit + COALESCE(S.Sum, 0) END AS ReceiveSum,
                 G.InvTypeName
          FROM TBA005 S
          LEFT OUTER JOIN (SELECT InvVerifyNo, COALESCE(SUM(dai), 0) AS Credit, COALESCE(SUM(jie), 0) AS Debit,
                                  MAX(InvTypeName) AS InvTypeName
                           FROM VBC004_06 WHERE InvVerifyNo <> 0 GROUP BY InvVerifyNo) G ON G.InvVerifyNo = S.InvVerifyNo
          LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
          LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = S.SquareManTypeNo AND P.SquareManNo = S.CAUnitNo) R
)";
}

} // namespace orvia::schema::account
