/*
 * Defines the production issue and return bills and four views over them. One view describes whole
 * bills, with states worked out from the totals of their lines; the other three go down to the
 * line and combine these bills with those of other tables through UNION ALL. They differ in how
 * they treat returns: VEC001_04 leaves quantities as stored, whereas VEC001_03 and VEC001_02 turn
 * them negative so that a plain sum gives the net. None of the views filters on BlProcStateNo; the
 * column is passed on, and a reader who wants certain states has to select them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The material issues (kind TEC001) and material returns (TEC001_1) of
// production, master and lines (TEC002) in one pair of tables. An issue may
// draw for a scheduling bill and one of its operations.
const char* TEC001()
{
    // A bill is identified by BlKindNo and BlNo together, so an issue and a return may carry the
    // same number. Each join from master to lines therefore compares both columns; matching on the
    // number alone would mix the lines of the two bills. ShiftToBlNo is likewise only meaningful
    // beside its kind: VEC001 looks up a scheduling bill only when ShiftToBlKindNo is 'TEB003',
    // and leaves PrdWithinNo and PrdNm null for any other source.
    return R"(
table TEC001  material issues and returns of production
  ID                  identity
  BlKindNo            text(20) default 'TEC001'
  BlNo                text(20)                      "单据号"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "领料部门"
  OperationTypeNo     text(20)                      "业务类型"
  OperationDt         datetime                      "业务日期"
  OperationEmpNo      text(20)                      "领料人"
  DepotNo             text(20)                      "仓库"
  DrawWorkingProNo    text(20)                      "领料工序"
  BlDt                datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  BlProcStateNo       text(20)                      "单据过程状态"
  BlActStateNo        text(20)                      "单据关闭状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "源单号"
  Memo                text(500)                     "备注"
  ArrangeProDrawMark  bit default 0                 "按排产领料"
  unique BlKindNo, BlNo
  index ShiftToBlNo

view VEC001  the issue and return bills with their names and states
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  OperationDt         datetime
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)                      "领料人"
  DepotNo             text(20)
  DepotName           text(100)                     "仓库"
  DrawWorkingProNo    text(20)
  WorkingProName      text(50)                      "领料工序"
  BlDt                datetime
  RecManNo            text(20)
  RecManNm            text(50)                      "制单人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  Memo                text(500)
  ArrangeProDrawMark  bit
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "产成品"
  InOutDepotState     int                         "出入库状态码"
  InOutDepotStateNm   text(8)                       "出入库状态"
  OutWithdrawalState  int                         "退料状态码"
  OutWithdrawalStateNm text(6)                      "退料状态"
  BaoSunState         int                         "报损状态码"
  BaoSunStateNm       text(6)                       "报损状态"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationTypeNo, T.OperationTypeName,
           B.OperationDt, B.OperationEmpNo, E.EmpNm AS OperationEmpNm, B.DepotNo, DP.DepotName, B.DrawWorkingProNo, W.WorkingProName,
           B.BlDt, B.RecManNo, R.EmpNm AS RecManNm, B.BlProcStateNo, PS.BlProcStateName, B.BlActStateNo, B.ShiftToBlKindNo,
           B.ShiftToBlNo, B.Memo, B.ArrangeProDrawMark, S.ArrangeProPrdNo AS PrdWithinNo, P.PrdNm,
           CASE WHEN COALESCE(A.Moved, 0) >= COALESCE(A.Num, 0) THEN 0 WHEN COALESCE(A.Moved, 0) > 0 THEN 1 ELSE 2 END AS InOutDepotState,
           CASE WHEN COALESCE(A.Moved, 0) >= COALESCE(A.Num, 0) THEN '全部' WHEN COALESCE(A.Moved, 0) > 0 THEN '部分' ELSE '未' END
             AS InOutDepotStateNm,
           CASE WHEN COALESCE(A.Returned, 0) > 0 THEN 0 ELSE 1 END AS OutWithdrawalState,
           CASE WHEN COALESCE(A.Returned, 0) > 0 THEN '有退料' ELSE '无退料' END AS OutWithdrawalStateNm,
           CASE WHEN COALESCE(A.Scrapped, 0) > 0 THEN 0 ELSE 1 END AS BaoSunState,
           CASE WHEN COALESCE(A.Scrapped, 0) > 0 THEN '有报损' ELSE '无报损' END AS BaoSunStateNm
    FROM TEC001 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Num) AS Num, SUM(AddupOutInNum) AS Moved, SUM(AddupWithdrawalNum) AS Returned,
                            SUM(AddupRejectNum) AS Scrapped FROM TEC002 GROUP BY BlKindNo, BlNo) A
      ON A.BlKindNo = B.BlKindNo AND A.BlNo = B.BlNo
    LEFT OUTER JOIN TEB003 S ON B.ShiftToBlKindNo = 'TEB003' AND S.BlNo = B.ShiftToBlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = B.DepotNo
    LEFT OUTER JOIN TEA001 W ON W.WorkingProNo = B.DrawWorkingProNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = B.BlProcStateNo

view VEC001_04  the material issue, return and scrap lines of production with their products
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)                      "单据号"
  RowNo               int
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  OperationDt         datetime                      "业务日期"
  ClsNo               text(20)
  ClsName             text(50)                      "商品类别"
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品"
  PrdCode             text(50)                      "商品编码"
  MeasUnitName        text(50)                      "单位"
  Num                 decimal(18,4)                 "数量"
  Cost                money                         "成本"
  AssistMaterialMark  int
  as
    SELECT M.BlKindNo, K.BlKindName, M.BlNo, M.RowNo, M.BlProcStateNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationTypeNo,
           T.OperationTypeName, M.OperationDt, V.ClsNo, V.ClsName, M.PrdWithinNo, V.PrdNm, V.PrdCode, V.MainMeasUnitName AS MeasUnitName,
           M.Num, M.Cost, CASE WHEN P.AssistMaterialMark = 1 THEN 1 ELSE 0 END AS AssistMaterialMark
    FROM (SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 L.Num, L.DrawCost AS Cost
          FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          UNION ALL
          SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 L.Num, L.MaterialCost
          FROM TEC010 H JOIN TEC011 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo) M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo

view VEC001_03  the auxiliary materials drawn: requisitions and production issues, their returns taken off
  BlKindNo            text(30)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(30)                      "单据号"
  RowNo               int
  BlProcStateNo       text(20)
  ComNo               text(30)
  ComNm               text(500)                     "公司"
  DeptNo              text(30)
  DeptNm              text(50)                      "部门"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  OperationDt         datetime                      "业务日期"
  ClsNo               text(20)
  ClsName             text(50)                      "辅助材料分类"
  PrdWithinNo         text(30)
  PrdCode             text(50)                      "辅助材料编码"
  PrdNm               text(500)                     "辅助材料"
  MainMeasUnitName    text(50)                      "单位"
  Num                 decimal(18,4)                 "领料数量"
  CostSum             money                         "领料成本"
  AssistMaterialMark  int
  as
    SELECT M.BlKindNo, K.BlKindName, M.BlNo, M.RowNo, M.BlProcStateNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationTypeNo,
           T.OperationTypeName, M.OperationDt, V.ClsNo, V.ClsName, M.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, M.Num,
           M.CostSum, CASE WHEN P.AssistMaterialMark = 1 THEN 1 ELSE 0 END AS AssistMaterialMark
    FROM (SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 CASE WHEN H.BlKindNo = 'TBC028_1' THEN -L.Num ELSE L.Num END AS Num,
                 CASE WHEN H.BlKindNo = 'TBC028_1' THEN -L.CostSum ELSE L.CostSum END AS CostSum
          FROM TBC028 H JOIN TBC029 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          WHERE H.BlKindNo IN ('TBC028', 'TBC028_1')
          UNION ALL
          SELECT H.BlKindNo, H.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, H.DeptNo, H.OperationTypeNo, H.OperationDt, L.PrdWithinNo,
                 CASE WHEN H.BlKindNo = 'TEC001_1' THEN -L.Num ELSE L.Num END,
                 CASE WHEN H.BlKindNo = 'TEC001_1' THEN -L.DrawCost ELSE L.DrawCost END
          FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo) M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo

view VEC001_02  the direct materials drawn into production and put out of it, one row a bill line
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OperationDt         datetime                      "业务日期"
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)                      "单据号"
  BlProcStateNo       text(20)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)                      "业务类型"
  FixFlag             int
  FixFlagName         text(10)                      "领料分类"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品"
  ClsNo               text(20)
  ClsName             text(50)                      "商品类别"
  GetMaterialNum      decimal(18,4)                 "领用数量"
  GetMaterialSum      money                         "领用金额"
  PutMaterialNum      decimal(18,4)                 "耗用数量"
  PutMaterialSum      money                         "耗用金额"
  BeginStorageNum     decimal(18,4)                 "期初数量"
  BeginStorageSum     money                         "期初金额"
  EndStorageNum       decimal(18,4)                 "期末数量"
  EndStorageSum       money                         "期末金额"
  EndStoragePrice     money                         "期末单价"
  as
    SELECT M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationDt, M.BlKindNo, K.BlKindName, M.BlNo, M.BlProcStateNo,
           M.OperationTypeNo, T.OperationTypeName, M.FixFlag, CASE WHEN M.FixFlag = 1 THEN '定额' ELSE '非定额' END AS FixFlagName,
           M.PrdWithinNo, P.PrdCode, P.PrdNm, P.ClsNo, P.ClsName, M.GetNum AS GetMaterialNum, M.GetSum AS GetMaterialSum,
           M.PutNum AS PutMaterialNum, M.PutSum AS PutMaterialSum, CAST(0 AS DECIMAL(18,4)) AS BeginStorageNum,
           CAST(0 AS DECIMAL(19,4)) AS BeginStorageSum, CAST(0 AS DECIMAL(18,4)) AS EndStorageNum, CAST(0 AS DECIMAL(19,4)) AS EndStorageSum,
           CAST(0 AS DECIMAL(19,4)) AS EndStoragePrice
    FROM (SELECT H.ComNo, H.DeptNo, H.OperationDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, H.OperationTypeNo,
                 CASE WHEN H.ShiftToBlKindNo = 'TEB003' OR I.ShiftToBlKindNo = 'TEB003' THEN 1 ELSE 0 END AS FixFlag, L.PrdWithinNo,
                 CASE WHEN H.BlKindNo = 'TEC001' THEN 1 ELSE -1 END * COALESCE(L.Num, 0) AS GetNum,
                 CASE WHEN H.BlKindNo = 'TEC001' THEN 1 ELSE -1 END * COALESCE(L.DrawCost, 0) AS GetSum, 0 AS PutNum, 0 AS PutSum
          FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          LEFT OUTER JOIN TEC001 I ON H.BlKindNo = 'TEC001_1' AND I.BlKindNo = 'TEC001' AND I.BlNo = H.ShiftToBlNo
          UNION ALL
          SELECT H.ComNo, H.InStDeptNo, H.InStDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, NULL, 1, L.PrdWithinNo, 0, 0,
                 CASE WHEN H.BlKindNo = 'TEC005' THEN 1 ELSE -1 END * COALESCE(L.Num, 0),
                 CASE WHEN H.BlKindNo = 'TEC005' THEN 1 ELSE -1 END * COALESCE(L.CostSum, 0)
          FROM TEC005 H JOIN TEC007 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          UNION ALL
          SELECT H.ComNo, H.DeptNo, H.OperationDt, H.BlKindNo, H.BlNo, H.BlProcStateNo, H.OperationTypeNo,
                 CASE WHEN I.ShiftToBlKindNo = 'TEB003' THEN 1 ELSE 0 END, L.PrdWithinNo, 0, 0, COALESCE(L.Num, 0),
                 COALESCE(L.MaterialCost, 0)
          FROM TEC010 H JOIN TEC011 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
          LEFT OUTER JOIN TEC001 I ON I.BlKindNo = 'TEC001' AND I.BlNo = H.ShiftToBlNo) M
    LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo
)";
}

} // namespace orvia::schema::account
