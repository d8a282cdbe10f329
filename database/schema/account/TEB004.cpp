/*
 * Supplies the schema text of the job-ticket table and of the view that lists tickets with
 * everything around them. A ticket stores little more than its own quantity, dates, people and
 * states; the view follows ShiftToBlNo to the scheduling bill, takes product, company and
 * department from there, and goes from the product to its routing. Since these values are looked
 * up at reading time, a change to the bill or the routing shows at once on its existing tickets.
 * Outer joins keep a ticket listed when a step of that chain finds nothing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The job tickets: a quantity of a scheduled product carried through the
// steps of its routing (which keeps its operations while open tickets carry
// it, so a ticket's work time is its routing's standard time).
const char* TEB004()
{
    // WorkTime is the ticket quantity times the summed standard time of the routing's operations.
    // With operations of 0.5 and 0.25 and a ticket of 20 it gives 20 * 0.75 = 15. The times are
    // summed per TechnicsNo before the join, so the ticket stays one row however many operations
    // there are. A product without a routing, or a ticket whose bill is not found, gets 0 through
    // the COALESCE. The routing is found by product alone, so the row count relies on one TEA002
    // row per product.
    return R"(
table TEB004  job tickets
  ID                  identity
  BlKindNo            text(20) default 'TEB004'
  BlNo                text(20)                      "随工单号"
  RecDt               datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  AuditDt             datetime                      "审批时间"
  AuditManNo          text(20)                      "审批人"
  Num                 decimal(18,4)                 "数量"
  BlProcStateNo       text(20)                      "流程状态"
  BlActStateNo        text(20)                      "执行状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "排产单号"
  Memo                text(500)                     "备注"
  StartWorkingTime    datetime                      "开工时间"
  CompleteTime        datetime                      "完工时间"
  unique BlNo
  index ShiftToBlNo

view VEB004_03  the job tickets with their scheduling bill, product, routing and names
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ShiftToBlKindNo     text(20)
  ShiftToBlKindName   text(50)                      "源单类型"
  ShiftToBlNo         text(20)
  PrdBlNo             text(20)                      "生产订单号"
  TechnicsNo          text(20)
  TechnicsCode        text(20)                      "工艺助记码"
  TechnicsName        text(50)                      "工艺名称"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品名称"
  ListNoManageMark    bit                           "序列号管理"
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  ProduceDeptNo       text(20)
  ProduceDeptName     text(50)                      "生产部门"
  Num                 decimal(18,4)
  WorkTime            decimal(18,4)                 "工时"
  StartWorkingTime    datetime
  CompleteTime        datetime
  CompleteState       text(6)                       "完工状态"
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)                      "制单人"
  AuditDt             datetime
  AuditManNo          text(20)
  AuditManName        text(50)                      "审批人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  BlActStateName      text(50)                      "执行状态"
  Memo                text(500)
  as
    SELECT J.ID, J.BlKindNo, K.BlKindName, J.BlNo, J.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, J.ShiftToBlNo,
           CASE WHEN S.ArrangeProType = 0 THEN S.ShiftToBlNo END AS PrdBlNo, T.TechnicsNo, T.TechnicsCode, T.TechnicsName,
           S.ArrangeProPrdNo AS PrdWithinNo, P.PrdCode, P.PrdNm, P.ListNoManageMark, S.ComNo, C.ComNm, S.ProduceDeptNo,
           D.DeptNm AS ProduceDeptName, J.Num, J.Num * COALESCE(W.StandardWorkTime, 0) AS WorkTime, J.StartWorkingTime,
           J.CompleteTime, CASE WHEN J.CompleteTime IS NULL THEN '未完工' ELSE '已完工' END AS CompleteState, J.RecDt, J.RecManNo,
           R.EmpNm AS RecManName, J.AuditDt, J.AuditManNo, A.EmpNm AS AuditManName, J.BlProcStateNo, PS.BlProcStateName,
           J.BlActStateNo, CASE WHEN J.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, J.Memo
    FROM TEB004 J
    LEFT OUTER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo
    LEFT OUTER JOIN TEA002 T ON T.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN (SELECT TechnicsNo, SUM(StandardWorkTime) AS StandardWorkTime FROM TEA003 GROUP BY TechnicsNo) W
      ON W.TechnicsNo = T.TechnicsNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = J.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = J.ShiftToBlKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = S.ProduceDeptNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = J.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = J.AuditManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = J.BlProcStateNo
)";
}

} // namespace orvia::schema::account
