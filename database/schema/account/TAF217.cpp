/*
 * Gives the schema text of the credit lines and of two views, the second built on the first.
 * VAF217 sums the bookings of TAF218 per line and sets them against the line's amount and date;
 * VAF217_01 looks up that result for each booking and reduces it to one row per bill. The used
 * amount is not stored in TAF217 but worked out when the view is read, so a changed booking shows
 * at once for the other bills of the line too.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The credit lines of the customers under credit control. A line's used
// amount is the sum of the bills that booked it; it is overdue from the day
// after its valid-until date.
const char* TAF217()
{
    // A line of 1000 with bookings of 700 and 400 has AlUseSum 1100 and UnUseSum -100, so neither
    // bill is covered, not just the later one. Cover also needs a line that is not overdue and a
    // period limit of at least AccountDt: 30 covers 30 but not 31. MIN lets one uncovered or
    // unapproved booking decide for its whole bill. An approved bill reads as approved even when
    // uncovered, yet its CredApprovalNeeded stays 1, being 1 - Covered. A null VolidPeriod counts
    // as not overdue; a booking whose line is not found counts as uncovered.
    return R"(
table TAF217  credit lines of customers
  ID                  identity
  CredStandingNo      text(20) key
  CredStandingTypeMark bit default 1
  CustNo              text(20)
  CredStandingSum     money
  CredStandingPeriodLimit int
  VolidPeriod         datetime
  OperationDeptList   text(500)
  StopUseState        bit default 1
  OperationCom        text(20)
  WorkoutManNo        text(20)
  AuditState          bit default 0
  AuditMan            text(20)
  index CustNo

view VAF217  the credit lines with their use, the customer, company, maker and state texts
  ID                  int
  CredStandingNo      text(20)
  CredStandingTypeMark bit
  CustNo              text(20)
  CredStandingSum     money
  CredStandingPeriodLimit int
  VolidPeriod         datetime
  OperationDeptList   text(500)
  StopUseState        bit
  OperationCom        text(20)
  WorkoutManNo        text(20)
  AuditState          bit
  AuditMan            text(20)
  CredStandingType    text(30)
  CredStandingPeriodLimitDay text(32)
  Ifoverdue           text(30)
  IfoverdueState      bit
  AlUseSum            money
  UnUseSum            money
  CAUnitNm            text(500)
  ComNm               text(500)
  EmpNm               text(50)
  AuditStateNm        text(6)
  StopUseStateNm      text(4)
  as
    SELECT L.ID, L.CredStandingNo, L.CredStandingTypeMark, L.CustNo, L.CredStandingSum, L.CredStandingPeriodLimit, L.VolidPeriod,
           L.OperationDeptList, L.StopUseState, L.OperationCom, L.WorkoutManNo, L.AuditState, L.AuditMan,
           CASE WHEN L.CredStandingTypeMark = 1 THEN '固定信誉' ELSE '临时信誉' END AS CredStandingType,
           CAST(L.CredStandingPeriodLimit AS VARCHAR(32)) AS CredStandingPeriodLimitDay,
           CASE WHEN DATEDIFF(day, L.VolidPeriod, GETDATE()) > 0 THEN '已过期' ELSE '未过期' END AS Ifoverdue,
           CASE WHEN DATEDIFF(day, L.VolidPeriod, GETDATE()) > 0 THEN 1 ELSE 0 END AS IfoverdueState,
           CAST(COALESCE(B.UsedSum, 0) AS MONEY) AS AlUseSum,
           CAST(COALESCE(L.CredStandingSum, 0) - COALESCE(B.UsedSum, 0) AS MONEY) AS UnUseSum,
           U.CAUnitNm, C.ComNm, E.EmpNm,
           CASE WHEN L.AuditState = 1 THEN '已审核' ELSE '未审核' END AS AuditStateNm,
           CASE WHEN L.StopUseState = 1 THEN '启用' ELSE '停用' END AS StopUseStateNm
    FROM TAF217 L
    LEFT OUTER JOIN (SELECT CredStandingNo, SUM(Sum) AS UsedSum FROM TAF218 GROUP BY CredStandingNo) B ON B.CredStandingNo = L.CredStandingNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = L.CustNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = L.OperationCom
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.WorkoutManNo

view VAF217_01  the credit approval of each bill on a credit line: whether its line covers it, and whether it is approved
  BlKindNo            text(30)
  BlNo                text(30)
  CredStandingExamineStateX text(1)
  CredApprovalNeeded  int
  CredApprovalStateName text(20)
  as
    SELECT X.BlKindNo, X.BlNo, CASE WHEN X.Approved = 1 THEN '1' ELSE '0' END AS CredStandingExamineStateX,
           1 - X.Covered AS CredApprovalNeeded,
           CASE WHEN X.Approved = 1 THEN '已审批' WHEN X.Covered = 1 THEN '不需审批' ELSE '未审批' END AS CredApprovalStateName
    FROM (
      SELECT B.BlKindNo, B.BlNo, MIN(CASE WHEN B.CredStandingExamineState = 1 THEN 1 ELSE 0 END) AS Approved,
             MIN(CASE WHEN L.UnUseSum >= 0 AND ISNULL(L.IfoverdueState, 0) <> 1
                       AND L.CredStandingPeriodLimit >= ISNULL(S.AccountDt, 0) THEN 1 ELSE 0 END) AS Covered
      FROM TAF218 B
      LEFT OUTER JOIN VAF217 L ON L.CredStandingNo = B.CredStandingNo
      LEFT OUTER JOIN TBC003 S ON S.BlKindNo = B.BlKindNo AND S.BlNo = B.BlNo
      GROUP BY B.BlKindNo, B.BlNo
    ) X
)";
}

} // namespace orvia::schema::account
