#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The finished-goods receipts (kind TEC005), received from scheduling bills.
const char* TEC005()
{
    return R"(
table TEC005  finished-goods receipts
  ID                  identity
  BlKindNo            text(20) default 'TEC005'
  BlNo                text(20)                      "入库单号"
  ComNo               text(20)                      "公司"
  InStDt              datetime                      "入库日期"
  InStDeptNo          text(20)                      "入库部门"
  InStManNo           text(20)                      "入库人"
  DepotNo             text(20)                      "仓库"
  RecDt               datetime                      "制单时间"
  RecManNo            text(20)                      "制单人"
  AuditDt             datetime                      "检验完成时间"
  AuditManNo          text(20)                      "检验完成人"
  BlProcStateNo       text(20)                      "单据过程状态"
  BlActStateNo        text(20)                      "单据关闭状态"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)                      "源单号"
  Memo                text(500)                     "备注"
  unique BlKindNo, BlNo

view VEC005  the receipts with their names and states
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  InStDt              datetime
  InStDeptNo          text(20)
  InStDeptName        text(50)                      "入库部门"
  InStManNo           text(20)
  InStManName         text(50)                      "入库人"
  DepotNo             text(20)
  DepotName           text(100)                     "仓库"
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)                      "制单人"
  AuditDt             datetime
  AuditManNo          text(20)
  AuditManName        text(50)                      "检验完成人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)                      "流程状态"
  BlActStateNo        text(20)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  Memo                text(500)
  InOutDepotState     int                         "出入库状态码"
  OutWithdrawalState  int                         "退料状态码"
  JianYanState        int                         "检验状态码"
  JianYanStateNm      text(8)                       "检验状态"
  ExamineState        int                         "审批状态码"
  ExamineStateNm      text(8)                       "合格状态"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.InStDt, B.InStDeptNo, D.DeptNm AS InStDeptName, B.InStManNo,
           E.EmpNm AS InStManName, B.DepotNo, DP.DepotName, B.RecDt, B.RecManNo, R.EmpNm AS RecManName, B.AuditDt, B.AuditManNo,
           A.EmpNm AS AuditManName, B.BlProcStateNo, PS.BlProcStateName, B.BlActStateNo, B.ShiftToBlKindNo, B.ShiftToBlNo, B.Memo,
           CASE WHEN COALESCE(Q.Moved, 0) >= COALESCE(Q.Num, 0) THEN 0 WHEN COALESCE(Q.Moved, 0) > 0 THEN 1 ELSE 2 END AS InOutDepotState,
           CASE WHEN COALESCE(Q.Returned, 0) > 0 THEN 0 ELSE 1 END AS OutWithdrawalState,
           CASE WHEN COALESCE(Q.Waiting, 0) > 0 THEN 0 ELSE 1 END AS JianYanState,
           CASE WHEN COALESCE(Q.Waiting, 0) > 0 THEN '待检验' ELSE '已检验' END AS JianYanStateNm,
           CASE WHEN COALESCE(Q.Unqualified, 0) > 0 THEN 0 ELSE 1 END AS ExamineState,
           CASE WHEN COALESCE(Q.Unqualified, 0) > 0 THEN '有不合格' ELSE '全部合格' END AS ExamineStateNm
    FROM TEC005 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Num) AS Num, SUM(AddupOutInNum) AS Moved, SUM(AddupUntreadNum) AS Returned,
                            SUM(CASE WHEN ExaQualityEligibleNum IS NULL THEN 1 ELSE 0 END) AS Waiting,
                            SUM(Num - COALESCE(ExaQualityEligibleNum, Num)) AS Unqualified
                     FROM TEC006 GROUP BY BlKindNo, BlNo) Q ON Q.BlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.InStDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.InStManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.AuditManNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = B.BlProcStateNo

view VEC005_03  the finished-goods receipt lines and, taken off, their returns, with their products and costs
  BlKindNo            text(20)
  BlKindName          text(50)                      "单据类型"
  BlNo                text(20)                      "单据号"
  RowNo               int
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  EmpNo               text(20)
  EmpNm               text(50)                      "成品入库人"
  InStDt              datetime                      "成品入库时间"
  CommonMaterialApport money                        "公共分摊费用"
  ProduceChargeApport money                         "生产分摊费用"
  Cost                money                         "成本"
  InStCost            money                         "入库成本"
  ArrangeProDrawCost  money                         "领料成本"
  PrdWithinNo         text(20)                      "产品内码"
  PrdNm               text(500)                     "产品"
  PrdCode             text(50)                      "产品编码"
  ClsNo               text(20)
  ClsName             text(50)                      "产品类别"
  PrdBrdNo            text(20)
  PrdBrdNm            text(100)                     "产品品牌"
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)                     "产品系列"
  FinishedProductMark bit
  PartsMark           bit
  PrdCompleteCheckMark bit
  Num                 decimal(18,4)                 "入库数量"
  ExaQualityEligibleNum decimal(18,4)               "合格数量"
  NoExaQualityEligibleNum decimal(18,4)             "不合格数量"
  InDepotNum          decimal(18,4)                 "已入库数量"
  ExaQualityEligibleRate decimal(18,4)              "合格率"
  NoExaQualityEligibleRate decimal(18,4)            "不合格率"
  as
    SELECT L.BlKindNo, K.BlKindName, L.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, C.ComNm, H.InStDeptNo AS DeptNo, D.DeptNm,
           H.InStManNo AS EmpNo, E.EmpNm, H.InStDt, S.Sign * COALESCE(L.CommonApportCost, 0) AS CommonMaterialApport,
           S.Sign * COALESCE(L.ProduceApportCost, 0) AS ProduceChargeApport, S.Sign * COALESCE(L.Cost, 0) AS Cost,
           S.Sign * COALESCE(L.InStCost, 0) AS InStCost, S.Sign * COALESCE(L.ArrangeProDrawCost, 0) AS ArrangeProDrawCost,
           L.PrdWithinNo, V.PrdNm, V.PrdCode, V.ClsNo, V.ClsName, V.PrdBrdNo, V.PrdBrdNm, V.PrdCatenaNo, V.PrdCatenaName,
           P.FinishedProductMark, P.PartsMark, P.PrdCompleteCheckMark, S.Sign * COALESCE(L.Num, 0) AS Num,
           S.Sign * COALESCE(L.ExaQualityEligibleNum, 0) AS ExaQualityEligibleNum,
           S.Sign * (COALESCE(L.Num, 0) - COALESCE(L.ExaQualityEligibleNum, 0)) AS NoExaQualityEligibleNum,
           S.Sign * COALESCE(L.AddupOutInNum, 0) AS InDepotNum,
           CASE WHEN COALESCE(L.Num, 0) <> 0 THEN COALESCE(L.ExaQualityEligibleNum, 0) / L.Num ELSE 0 END AS ExaQualityEligibleRate,
           CASE WHEN COALESCE(L.Num, 0) <> 0 THEN (L.Num - COALESCE(L.ExaQualityEligibleNum, 0)) / L.Num ELSE 0 END
             AS NoExaQualityEligibleRate
    FROM TEC006 L
    JOIN TEC005 H ON H.BlKindNo = L.BlKindNo AND H.BlNo = L.BlNo
    JOIN (SELECT 'TEC005' AS BlKindNo, 1 AS Sign UNION ALL SELECT 'TEC005_1', -1) S ON S.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = H.InStDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.InStManNo
)";
}

} // namespace orvia::schema::account
