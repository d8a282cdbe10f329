/*
 * Supplies the schema text for travel itineraries and the view that shows their span and whether
 * they have been claimed. The itinerary stores no dates and no claim number: VCA024 takes the
 * dates from its TCA025 legs and the claim from TCA004 by TravelNo. Both are grouped per itinerary
 * first, so several legs and claims don't multiply rows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Business trips: an itinerary of legs an expense claim is charged for. VCA024's TravelManName carries
// the travellers' comma list of numbers, which one portable query cannot turn into names: the list
// shows them by name.
const char* TCA024()
{
    // With several claims the lowest ChargeExpenseNo is shown beside the sum of them all; with
    // none, ExpenseSum is null, not 0. Stays have no EndCity and are left out of the span, so an
    // itinerary of stays alone has no dates. DaySum counts both end days: 3 May 22:00 to 5 May
    // 08:00 is 2 + 1 = 3.
    return R"(
table TCA024  travel itineraries
  ID                  identity
  TravelNo            text(30) key  "行程单号"
  EmpNo               text(20)  "员工"
  Memo                text(500)  "备注"
  TravelName          text(50)  "行程名称"
  TravelManNo         text(500)  "出差人员"

view VCA024  travel itineraries with their span and the claim that uses them
  ID                  int
  TravelNo            text(30)  "行程单号"
  TravelName          text(50)  "行程名称"
  TravelManNo         text(500)  "出差人员"
  Memo                text(500)  "备注"
  IFExpenseMark       int
  IFExpenseNm         text(10)  "报销状态"
  ExpenseSum          money  "报销金额"
  ChargeExpenseNo     text(30)  "报销单号"
  StartTime           datetime  "开始时间"
  EndTime             datetime  "结束时间"
  DaySum              int  "天数"
  StartEndTime        text(40)  "起止时间"
  TravelManName       text(4000)  "出差人员"
  as
    SELECT T.ID, T.TravelNo, T.TravelName, T.TravelManNo, T.Memo,
           CASE WHEN C.ChargeExpenseNo IS NULL THEN 0 ELSE 1 END AS IFExpenseMark,
           CASE WHEN C.ChargeExpenseNo IS NULL THEN '未报销' ELSE '已报销' END AS IFExpenseNm,
           C.ExpenseSum, C.ChargeExpenseNo, L.StartTime, L.EndTime, DATEDIFF(day, L.StartTime, L.EndTime) + 1 AS DaySum,
           CONVERT(VARCHAR(16), L.StartTime, 120) + ' - ' + CONVERT(VARCHAR(16), L.EndTime, 120) AS StartEndTime,
           T.TravelManNo AS TravelManName
    FROM TCA024 T
    LEFT OUTER JOIN (SELECT TravelNo, MIN(ChargeExpenseNo) AS ChargeExpenseNo, SUM(ExpenseSum) AS ExpenseSum FROM TCA004
                     WHERE TravelNo IS NOT NULL GROUP BY TravelNo) C ON C.TravelNo = T.TravelNo
    LEFT OUTER JOIN (SELECT AscrpTravelNo, MIN(StartTime) AS StartTime, MAX(EndTime) AS EndTime FROM TCA025 WHERE EndCity IS NOT NULL
                     GROUP BY AscrpTravelNo) L ON L.AscrpTravelNo = T.TravelNo
)";
}

} // namespace orvia::schema::account
