/*
 * Hands back one constant string that declares the stock adjustment bill table and two views built
 * on each other. VBC011 shows one bill with its names, and totals its TBC012 lines into costs and
 * into how far the goods have moved in and out of the depot. VBC011_01 goes the other way: it
 * starts from the lines in VBC012 and takes the bill's fields from VBC011, so renaming or dropping
 * a column there breaks it too. The costs and depot states are worked out on each read and are not
 * stored in the bill table.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Stock adjustments of one depot ("TBC011"): decrease lines ("TJ") take goods
// out at the depot's cost price, increase lines ("TZ") put them in at their
// cost amount; one bill may correct quantities, costs, or turn some goods
// into others.
const char* TBC011()
{
    // The lines are summed per bill before they are joined, so a bill with many lines still gives
    // one row. `TZCostSum` and `TJCostSum` are both kept as plain amounts, and the net is their
    // difference: increases of 120 and decreases of 100 give a `CostSum` of 20. A bill without
    // lines finds no match in the join, and COALESCE turns its null totals into 0. The unique key
    // on kind and number keeps two bills from sharing the same totals. TAF074 is joined twice,
    // once for the employee and once for the person who recorded the bill.
    return R"(
table TBC011  stock adjustment bills
  ID                  identity                      "序号"
  BlKindNo            text(30) not null             "单据类型"
  BlNo                text(30) not null             "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  RecManNo            text(20)                      "制单人"
  DepotNo             text(20)                      "仓库"
  OperationTypeNo     text(20)                      "业务类型"
  Memo                text(500)                     "备注"
  ComNo               text(30)                      "公司"
  DeptNo              text(20)                      "部门"
  EmpNo               text(20)                      "员工"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlActStateNo        text(10)                      "活动状态"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  CostEqualMark       bit default 0                 "调增成本等于调减核算成本"
  PutInMark           int default 0                 "提交标志"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  unique BlKindNo, BlNo

view VBC011  stock adjustment bills with their names, costs and states
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  Memo                text(500)                     "备注"
  MemoPage            text(500)                     "备注页"
  ComNo               text(30)                      "公司"
  ComNm               text(100)                     "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "员工"
  EmpNm               text(50)                      "员工名称"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  CostEqualMark       bit                           "调增成本等于调减核算成本"
  PutInMark           int                           "提交标志"
  PutInMarkNm         text(20)                      "提交状态"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  TZCostSum           money                         "调增成本合计"
  TJCostSum           money                         "调减成本合计"
  CostSum             money                         "成本金额合计"
  InDepotStateNo      int                           "入库状态号"
  InDepotStateNm      text(20)                      "入库状态"
  OutDepotStateNo     int                           "出库状态号"
  OutDepotStateNm     text(20)                      "出库状态"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateNm      text(20)                      "审批状态"
  as
    SELECT B.ID, B.BlKindNo, BK.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.RecManNo, R.EmpNm AS RecManName, B.DepotNo, P.DepotName,
           B.OperationTypeNo, O.OperationTypeName, B.Memo, B.Memo AS MemoPage, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm,
           B.BlTypeNo, B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, B.Batch, B.NetPNo, B.CostEqualMark,
           B.PutInMark, CASE WHEN B.PutInMark = 1 THEN '未提交' WHEN B.PutInMark = 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           B.PutInManNo, B.PutInDt, COALESCE(L.TZCost, 0) AS TZCostSum, COALESCE(L.TJCost, 0) AS TJCostSum,
           COALESCE(L.TZCost, 0) - COALESCE(L.TJCost, 0) AS CostSum,
           CASE WHEN COALESCE(L.TZNum, 0) = 0 THEN -1 WHEN COALESCE(L.TZDone, 0) <= 0 THEN 2 WHEN L.TZDone < L.TZNum THEN 1 ELSE 0 END
             AS InDepotStateNo,
           CASE WHEN COALESCE(L.TZNum, 0) = 0 THEN '' WHEN COALESCE(L.TZDone, 0) <= 0 THEN '未入库' WHEN L.TZDone < L.TZNum THEN '部分入库'
                ELSE '全部入库' END AS InDepotStateNm,
           CASE WHEN COALESCE(L.TJNum, 0) = 0 THEN -1 WHEN COALESCE(L.TJDone, 0) <= 0 THEN 2 WHEN L.TJDone < L.TJNum THEN 1 ELSE 0 END
             AS OutDepotStateNo,
           CASE WHEN COALESCE(L.TJNum, 0) = 0 THEN '' WHEN COALESCE(L.TJDone, 0) <= 0 THEN '未出库' WHEN L.TJDone < L.TJNum THEN '部分出库'
                ELSE '全部出库' END AS OutDepotStateNm,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN '已审批' ELSE '未审批' END AS ExamineStateNm
    FROM TBC011 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo,
                            SUM(CASE WHEN AdjTypeNo = 'TZ' THEN COALESCE(CostSum, 0) ELSE 0 END) AS TZCost,
                            SUM(CASE WHEN AdjTypeNo = 'TJ' THEN COALESCE(CostSum, 0) ELSE 0 END) AS TJCost,
                            SUM(CASE WHEN AdjTypeNo = 'TZ' THEN AdjNum ELSE 0 END) AS TZNum,
                            SUM(CASE WHEN AdjTypeNo = 'TJ' THEN AdjNum ELSE 0 END) AS TJNum,
                            SUM(CASE WHEN AdjTypeNo = 'TZ' THEN COALESCE(AddupOutInNum, 0) ELSE 0 END) AS TZDone,
                            SUM(CASE WHEN AdjTypeNo = 'TJ' THEN COALESCE(AddupOutInNum, 0) ELSE 0 END) AS TJDone
                     FROM TBC012 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS030 BK ON BK.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo

view VBC011_01  the stock adjustment lines with their bills and products; a decrease counts its quantity and cost as negative, an increase as positive
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  AdjTypeNo           text(10)      "调整类型"
  AdjTypeName         text(50)      "调整类型"
  BlProcStateNo       text(10)      "单据状态"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  AdjNum              float         "调整数量"
  CostPrice           float         "成本单价"
  CostSum             float         "成本金额"
  AddupOutInNum       float         "已出入库数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.RecManNo, M.RecManName, M.DepotNo, M.DepotName, M.Batch, M.OperationTypeNo, M.OperationTypeName, L.AdjTypeNo,
           L.AdjTypeName, M.BlProcStateNo, L.PrdWithinNo, V.PrdCode, V.PrdNm, L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo,
           V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           CAST(CASE WHEN L.AdjTypeNo = 'TJ' THEN -L.AdjNum ELSE L.AdjNum END AS FLOAT) AS AdjNum, CAST(L.CostPrice AS FLOAT) AS CostPrice,
           CAST(CASE WHEN L.AdjTypeNo = 'TJ' THEN -COALESCE(L.CostSum, 0) ELSE COALESCE(L.CostSum, 0) END AS FLOAT) AS CostSum,
           CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum, M.Memo
    FROM VBC012 L
    INNER JOIN VBC011 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
