/*
 * Supplies the schema text for the heads of shared-cost apportionment bills and the view that
 * lists them. The head stores neither subject nor amount; VCA007 gathers both from the TCA008 rows
 * with the same BlNo, so a change to the shares shows here without touching the head. Names of
 * maker, subject and approval state are looked up through outer joins, so a bill stays listed when
 * a lookup finds nothing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Shared-cost apportionments: one month's amount of a shared cost spread over
// departments and their employees. Only the employees' shares are stored; a
// department's amount is the sum of its employees'.
const char* TCA007()
{
    // Shares are grouped by BlNo before the join, so a bill stays one row: shares of 30, 50 and 20
    // give ApportSum 100, and a bill without shares gives 0. MAX(ChargeSubjectNo) stands for the
    // whole bill only while its rows all carry the same subject.
    return R"(
table TCA007  shared-cost apportionment bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  RecManNo            text(20)
  RecDt               datetime
  OperationDt         datetime  "分摊月份"
  Memo                text(500)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  unique BlNo

view VCA007  shared-cost apportionment bills with their subject, maker, amount and states
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  RecDt               datetime
  OperationDt         datetime  "分摊月份"
  Memo                text(500)
  ChargeSubjectNo     text(20)  "公共分摊科目"
  ChargeSubjectName   text(100)  "公共分摊科目名称"
  ApportSum           money  "分摊金额"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.RecManNo, R.EmpNm AS RecManNm, M.RecDt, M.OperationDt, M.Memo, L.ChargeSubjectNo,
           COALESCE(S.CommonApportSubjectName, F.ChargeSubjectName) AS ChargeSubjectName, COALESCE(L.ApportSum, 0) AS ApportSum, M.BlProcStateNo, P.BlProcStateName,
           M.BlActStateNo, CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName
    FROM TCA007 M
    LEFT OUTER JOIN (SELECT BlNo, MAX(ChargeSubjectNo) AS ChargeSubjectNo, SUM(ApportSum) AS ApportSum FROM TCA008 GROUP BY BlNo) L
      ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAC022 S ON S.CommonApportSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAC001 F ON F.ChargeSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = M.BlProcStateNo
)";
}

} // namespace orvia::schema::account
