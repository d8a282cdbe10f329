/*
 * Supplies the schema text for production order heads and two views that measure progress. Both
 * compare the lines in TEB002 with the scheduling bills in TEB003, counting those with
 * ArrangeProType = 0 and matching them by order number and RowMark. VEB001 condenses the result to
 * one state per order; VEB001_02 keeps it per line and adds the receipts in TEC006. The progress
 * is computed at each read, not stored in the order.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The production orders: what a company is to make, line by line (TEB002),
// with the materials each line needs (TEB007).
const char* TEB001()
{
    // PCState is built in three steps: scheduled quantity is summed per line, each line gets a
    // flag of 1 when that sum reaches its Num, and the flags are reduced per order. MIN = 1 means
    // that every line is covered and gives 0; otherwise any scheduled quantity gives 1, and none
    // gives 2. With lines of 10 and 5, scheduled 10 and 5 gives 0, scheduled 10 and 0 gives 1, and
    // nothing scheduled gives 2. Too much on one line does not make up for another, since flags
    // are compared, not totals.
    return R"(
table TEB001  production orders
  ID                  identity
  BlKindNo            text(20) default 'TEB001'
  BlNo                text(20)                      "订单号"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "部门"
  OrderOperationTypeNo text(20)                     "订单类型"
  OrderDt             datetime                      "订单日期"
  CompleteTime        datetime                      "完工日期"
  RecDt               datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  AuditDt             datetime                      "审批时间"
  AuditManNo          text(20)                      "审批人"
  Memo                text(500)                     "备注"
  BlProcStateNo       text(20)                      "流程状态"
  BlActStateNo        text(20)                      "执行状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "来源单号"
  CloseManNo          text(20)                      "结案人"
  CloseTime           datetime                      "结案时间"
  ConsignExteriorMark bit default 0                 "委外订单"
  unique BlNo

view VEB001  the production orders with their names and how far their lines are scheduled
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OrderOperationTypeNo text(20)
  OrderOperationTypeName text(50)                   "订单类型"
  OrderDt             datetime
  CompleteTime        datetime
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)                      "制单人"
  AuditDt             datetime
  AuditManNo          text(20)
  AuditManName        text(50)                      "审批人"
  Memo                text(500)
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  BlActStateName      text(50)                      "执行状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  CloseManNo          text(20)
  CloseTime           datetime
  CloseManName        text(50)                      "结案人"
  PCState             int                           "排产状态号"
  PCStateNm           text(8)                       "排产状态"
  ConsignExteriorMark bit
  ConsignExteriorMarkName text(4)                   "订单性质"
  as
    SELECT O.ID, O.BlKindNo, K.BlKindName, O.BlNo, O.ComNo, C.ComNm, O.DeptNo, D.DeptNm, O.OrderOperationTypeNo,
           T.OperationTypeName AS OrderOperationTypeName, O.OrderDt, O.CompleteTime, O.RecDt, O.RecManNo, R.EmpNm AS RecManName,
           O.AuditDt, O.AuditManNo, A.EmpNm AS AuditManName, O.Memo, O.BlProcStateNo, PS.BlProcStateName, O.BlActStateNo,
           CASE WHEN O.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, O.ShiftToBlKindNo, O.ShiftToBlNo, O.CloseManNo, O.CloseTime, CM.EmpNm AS CloseManName,
           S.PCState,
           CASE S.PCState WHEN 0 THEN '已排产' WHEN 1 THEN '部分排产' ELSE '未排产' END AS PCStateNm,
           O.ConsignExteriorMark, CASE WHEN O.ConsignExteriorMark = 1 THEN '委外' ELSE '自制' END AS ConsignExteriorMarkName
    FROM TEB001 O
    LEFT OUTER JOIN (SELECT L.BlNo,
                            CASE WHEN MIN(CASE WHEN COALESCE(A.Num, 0) >= L.Num THEN 1 ELSE 0 END) = 1 THEN 0
                                 WHEN MAX(COALESCE(A.Num, 0)) > 0 THEN 1 ELSE 2 END AS PCState
                     FROM TEB002 L
                     LEFT OUTER JOIN (SELECT ShiftToBlNo, ProduceOrderRowMark, SUM(Num) AS Num FROM TEB003
                                      WHERE ArrangeProType = 0 GROUP BY ShiftToBlNo, ProduceOrderRowMark) A
                       ON A.ShiftToBlNo = L.BlNo AND A.ProduceOrderRowMark = L.RowMark
                     GROUP BY L.BlNo) S ON S.BlNo = O.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = O.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = O.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = O.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = O.OrderOperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = O.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = O.AuditManNo
    LEFT OUTER JOIN TAF074 CM ON CM.EmpNo = O.CloseManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = O.BlProcStateNo

view VEB001_02  each production order line with how much of it is scheduled, completed and received
  BlKindNo            text(20)
  BlNo                text(20)                      "生产订单号"
  BlNo_2              text(20)                      "生产订单号"
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OrderDt             datetime                      "业务日期"
  ClsNo               text(20)
  ClsName             text(100)                     "产品分类"
  PrdWithinNo         text(20)                      "产品编号"
  PrdNm               text(500)                     "产品名称"
  PrdCode             text(50)                      "产品简称"
  PartsMark           int
  PartsMarkName       text(10)                      "产品属性"
  ActiveStateNo       int
  ActiveStateName     text(10)                      "订单状态"
  Num                 decimal(18,4)                 "订单数量"
  ArrangeNum          decimal(18,4)                 "已排产数量"
  UnArrangeNum        decimal(18,4)                 "未排产数量"
  CompleteNum         decimal(18,4)                 "完工数量"
  MakingNum           decimal(18,4)                 "在制数量"
  PrdInStNum          decimal(18,4)                 "入库数量"
  UnPrdInStNum        decimal(18,4)                 "未入库数量"
  ExCheckNum          decimal(18,4)                 "合格数量"
  NeedCheckNum        decimal(18,4)                 "待检数量"
  as
    SELECT L.BlKindNo, L.BlNo, L.BlNo AS BlNo_2, O.BlProcStateNo, O.ComNo, C.ComNm, O.DeptNo, D.DeptNm, COALESCE(O.OrderDt, O.RecDt) AS OrderDt,
           P.PrdClsNo AS ClsNo,
           K.ClsName, L.PrdWithinNo, P.PrdNm, P.PrdCode, COALESCE(P.PartsMark, 0) AS PartsMark,
           CASE WHEN P.PartsMark = 1 THEN '部件' ELSE '产成品' END AS PartsMarkName,
           CASE WHEN O.CloseTime IS NULL THEN 1 ELSE 0 END AS ActiveStateNo,
           CASE WHEN O.CloseTime IS NULL THEN '未关闭' ELSE '已关闭' END AS ActiveStateName, L.Num,
           COALESCE(A.ArrangeNum, 0) AS ArrangeNum, L.Num - COALESCE(A.ArrangeNum, 0) AS UnArrangeNum,
           COALESCE(A.CompleteNum, 0) AS CompleteNum, COALESCE(A.ArrangeNum, 0) - COALESCE(A.CompleteNum, 0) AS MakingNum,
           COALESCE(R.InNum, 0) AS PrdInStNum, L.Num - COALESCE(R.InNum, 0) AS UnPrdInStNum, COALESCE(R.Qualified, 0) AS ExCheckNum,
           COALESCE(R.InNum, 0) - COALESCE(R.Qualified, 0) AS NeedCheckNum
    FROM TEB002 L
    JOIN TEB001 O ON O.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF067 K ON K.ClsNo = P.PrdClsNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = O.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = O.DeptNo
    LEFT OUTER JOIN (SELECT ShiftToBlNo, ProduceOrderRowMark, SUM(Num) AS ArrangeNum,
                            SUM(CASE WHEN CompleteTime IS NULL THEN 0 ELSE Num END) AS CompleteNum
                     FROM TEB003 WHERE ArrangeProType = 0 GROUP BY ShiftToBlNo, ProduceOrderRowMark) A
      ON A.ShiftToBlNo = L.BlNo AND A.ProduceOrderRowMark = L.RowMark
    LEFT OUTER JOIN (SELECT S.ShiftToBlNo, S.ProduceOrderRowMark, SUM(G.Num) AS InNum, SUM(COALESCE(G.ExaQualityEligibleNum, 0)) AS Qualified
                     FROM TEB003 S JOIN TEC006 G ON G.BlKindNo = 'TEC005' AND G.ArrangeProBN = S.BlNo WHERE S.ArrangeProType = 0
                     GROUP BY S.ShiftToBlNo, S.ProduceOrderRowMark) R
      ON R.ShiftToBlNo = L.BlNo AND R.ProduceOrderRowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
