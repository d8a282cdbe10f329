/*
 * Hands back one block of schema text that defines the scheduling table and, below it, a view over
 * that table. The view reads one row per bill and adds names from lookup tables, figures of the
 * order line and flags taken from the serial-number and job-ticket tables. Bills of type 0 and
 * type 1 share the table, so the joins towards the order test ArrangeProType first and leave the
 * order columns null for direct production. The function computes nothing and keeps no state; the
 * pointer refers to a string literal, which lives as long as the program and is not the caller's
 * to free.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The scheduling bills: a production-order line scheduled (ArrangeProType 0,
// its order in ShiftToBlNo and the line's RowMark in ProduceOrderRowMark) or
// production scheduled directly (1).
const char* TEB003()
{
    // Everything between the raw string's delimiters is data, so a note written inside it would
    // become part of the schema text. The view's column list and its SELECT list run in the same
    // order; a column added to one needs its partner at the same place in the other. BlNo is
    // unique because other views join a bill by that number alone, and a second bill with the same
    // number would double their rows.
    return R"(
table TEB003  scheduling bills
  ID                  identity
  BlKindNo            text(20) default 'TEB003'
  BlNo                text(20)                      "排产单号"
  ArrangeProType      int default 0                 "排产类型"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "生产订单号"
  ProduceOrderRowMark int default 0                 "订单行标识"
  ArrangeProPrdNo     text(20)                      "产品"
  ComNo               text(20)                      "公司"
  ProduceDeptNo       text(20)                      "生产部门"
  ArrangeProOperationTypeNo text(20)                "业务类型"
  Num                 decimal(18,4)                 "排产数量"
  ArrangedNum         decimal(18,4)
  AddupTurnNum        decimal(18,4)                 "已生成随工单数量"
  PlanStartWorkingDt  datetime                      "计划开工日期"
  PlanCompleteDt      datetime                      "计划完工日期"
  CompleteTime        datetime                      "完工日期"
  RecDt               datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  AuditDt             datetime                      "审批时间"
  AuditManNo          text(20)                      "审批人"
  BlProcStateNo       text(20)                      "流程状态"
  BlActStateNo        text(20)                      "执行状态"
  Memo                text(500)                     "备注"
  unique BlNo
  index ShiftToBlNo, ProduceOrderRowMark
  index ArrangeProPrdNo

view VEB003  the scheduling bills with their names, their order line and whether serial numbers are drawn
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ArrangeProType      int
  ArrangeProTypeNm    text(8)                       "排产类型"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  ProduceOrderRowMark int                           "订单行标识"
  ArrangeProPrdNo     text(20)
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品名称"
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  ProduceDeptNo       text(20)
  ProduceDeptName     text(50)                      "生产部门"
  ArrangeProOperationTypeNo text(20)
  ArrangeProOperationTypeNm text(50)                "业务类型"
  Num                 decimal(18,4)
  AllNum              decimal(18,4)                 "订单数量"
  ArrangeNum          decimal(18,4)                 "已排产数量"
  UnArrangeNum        decimal(18,4)                 "未排产数量"
  PlanStartWorkingDt  datetime
  PlanCompleteDt      datetime
  CompleteTime        datetime
  RecDt               datetime
  RecManNo            text(20)
  RecManNm            text(50)                      "制单人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  BlActStateName      text(50)                      "执行状态"
  ListNoManageMark    bit                           "序列号管理"
  IfCreateList        bit                           "已生成序列号"
  AddupTurnNum        decimal(18,4)                 "已生成随工单数量"
  IfExist             bit                           "已生成随工单"
  SingleBatchMark     bit                           "单批管理"
  CloseTime           datetime                      "订单结案时间"
  Memo                text(500)
  as
    SELECT S.ID, S.BlKindNo, K.BlKindName, S.BlNo, S.ArrangeProType,
           CASE WHEN S.ArrangeProType = 1 THEN '直接排产' ELSE '订单排产' END AS ArrangeProTypeNm,
           S.ShiftToBlKindNo, S.ShiftToBlNo, S.ProduceOrderRowMark, S.ArrangeProPrdNo, S.ArrangeProPrdNo AS PrdWithinNo,
           P.PrdCode, P.PrdNm, S.ComNo, C.ComNm, S.ProduceDeptNo, D.DeptNm AS ProduceDeptName, S.ArrangeProOperationTypeNo,
           T.OperationTypeName AS ArrangeProOperationTypeNm, S.Num, L.Num AS AllNum, A.Num AS ArrangeNum,
           L.Num - COALESCE(A.Num, 0) AS UnArrangeNum, S.PlanStartWorkingDt, S.PlanCompleteDt, S.CompleteTime, S.RecDt, S.RecManNo,
           R.EmpNm AS RecManNm, S.BlProcStateNo, PS.BlProcStateName, S.BlActStateNo,
           CASE WHEN S.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, P.ListNoManageMark,
           CASE WHEN S.BlNo IN (SELECT BlNo FROM TEB010) THEN 1 ELSE 0 END AS IfCreateList, S.AddupTurnNum,
           CASE WHEN S.BlNo IN (SELECT ShiftToBlNo FROM TEB004 WHERE ShiftToBlKindNo = 'TEB003') THEN 1 ELSE 0 END AS IfExist,
           P.SingleBatchMark, O.CloseTime, S.Memo
    FROM TEB003 S
    LEFT OUTER JOIN TEB002 L ON S.ArrangeProType = 0 AND L.BlNo = S.ShiftToBlNo AND L.RowMark = S.ProduceOrderRowMark
    LEFT OUTER JOIN TEB001 O ON S.ArrangeProType = 0 AND O.BlNo = S.ShiftToBlNo
    LEFT OUTER JOIN (SELECT ShiftToBlNo, ProduceOrderRowMark, SUM(Num) AS Num FROM TEB003 WHERE ArrangeProType = 0
                     GROUP BY ShiftToBlNo, ProduceOrderRowMark) A
      ON S.ArrangeProType = 0 AND A.ShiftToBlNo = S.ShiftToBlNo AND A.ProduceOrderRowMark = S.ProduceOrderRowMark
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = S.BlKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = S.ProduceDeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = S.ArrangeProOperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = S.RecManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = S.BlProcStateNo
)";
}

} // namespace orvia::schema::account
