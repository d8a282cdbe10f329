#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The production orders: what a company is to make, line by line (TEB002),
// with the materials each line needs (TEB007).
const char* TEB001()
{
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
)";
}

} // namespace orvia::schema::account
