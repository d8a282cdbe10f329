/*
 * Declares the head of a stock cost adjustment and a view that shows it with names and readable
 * states. The head carries what holds for the whole adjustment, such as company, depot and dates,
 * while the products and prices are lines in TBC042. Those lines find their head by BlKindNo and
 * BlNo together, which is why that pair is required and unique. The view reaches its names through
 * left joins, so a bill without a depot or with an unknown code is still listed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Stock cost adjustments ("TBC041"): new unit cost prices for products of one
// company (and of one depot when the company costs per depot), applied from
// the bill's date by the costing. A bill either adjusts the cost of the stock
// held or, with AdjPlanCostMark, the financial planned cost up to CloseDt.
const char* TBC041()
{
    // ExamineStateNo turns the process state into two values: 'REA' and 'END' give 0 and '已审批',
    // and every other state, null included, gives 1 and '未审批'. The low number is thus the approved
    // one. Number and name come from two separate CASE tests, so a further approved state has to
    // be added to both.
    return R"(
table TBC041  stock cost adjustment bills
  ID                  identity                      "序号"
  BlKindNo            text(30) not null             "单据类型"
  BlNo                text(30) not null             "单据号码"
  OperationDt         datetime                      "开始日期"
  CloseDt             datetime                      "截止日期"
  RecDt               datetime                      "制单日期"
  RecManNo            text(20)                      "制单人"
  ComNo               text(30)                      "公司"
  DeptNo              text(20)                      "部门"
  EmpNo               text(20)                      "业务员"
  OperationTypeNo     text(20)                      "业务类型"
  DepotNo             text(20)                      "仓库"
  AdjPlanCostMark     bit default 0                 "调整财务计划成本"
  BlProcStateNo       text(10)                      "单据状态"
  BlActStateNo        text(10)                      "活动状态"
  Memo                text(500)                     "备注"
  unique BlKindNo, BlNo
  index ComNo, OperationDt

view VBC041  stock cost adjustment bills with their names and states
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "开始日期"
  CloseDt             datetime                      "截止日期"
  RecDt               datetime                      "制单日期"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  ComNo               text(30)                      "公司"
  ComNm               text(100)                     "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "业务员"
  EmpNm               text(50)                      "业务员名称"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  AdjPlanCostMark     bit                           "调整财务计划成本"
  AdjPlanCostMarkNm   text(16)                      "调整类型"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  Memo                text(500)                     "备注"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateName    text(20)                      "审批状态"
  as
    SELECT B.ID, B.BlKindNo, BK.BlKindName, B.BlNo, B.OperationDt, B.CloseDt, B.RecDt, B.RecManNo, R.EmpNm AS RecManName, B.ComNo, C.ComNm,
           B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm, B.OperationTypeNo, O.OperationTypeName, B.DepotNo, P.DepotName, B.AdjPlanCostMark,
           CASE WHEN B.AdjPlanCostMark = 1 THEN '调整财务计划成本' ELSE '调整结存成本' END AS AdjPlanCostMarkNm,
           B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, B.Memo,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN '已审批' ELSE '未审批' END AS ExamineStateName
    FROM TBC041 B
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS030 BK ON BK.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
