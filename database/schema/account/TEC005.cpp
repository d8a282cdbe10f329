#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The finished-goods receipts (kind TEC005): each line receives a scheduling
// bill's product (ArrangeProBN) with its qualified quantity, and TEC007 keeps
// what of the components the qualified goods consumed, at the company's
// stock cost. The goods come into the depot at that cost.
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

table TEC006  lines of the finished-goods receipts
  detail of TEC005
  ID                  identity
  BlKindNo            text(20) default 'TEC005'
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  ArrangeProBN        text(20)                      "排产单号"
  PrdWithinNo         text(20)                      "产成品"
  MainMeasUnitNo      text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  Num                 decimal(18,4)                 "入库数量"
  AssistNum           decimal(18,4)                 "辅助数量"
  Cost                money                         "成本"
  InStCost            money                         "入库成本"
  Memo                text(500)                     "备注"
  ExaQualityEligibleNum decimal(18,4)               "合格数量"
  ExaQualityManNo     text(20)                      "检验人"
  ExaQualityTime      datetime                      "检验时间"
  ExaQualityExp       text(500)                     "检验说明"
  ProduceApportCost   money                         "生产分摊费用"
  CommonApportCost    money                         "公共分摊费用"
  ArrangeProDrawCost  money                         "领料成本"
  AddupOutInNum       decimal(18,4) default 0       "已入库数量"
  AddupUntreadNum     decimal(18,4) default 0       "已退库数量"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  ShiftToBlRowMark    int
  index BlKindNo, BlNo
  index ArrangeProBN
  index PrdWithinNo

table TEC007  what the qualified goods of a receipt line consumed, per component
  detail of TEC005
  ID                  identity
  BlKindNo            text(20) default 'TEC005'
  BlNo                text(20)
  FinishedPrdInStRowMark int
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  MainMeasUnitNo      text(20)                      "单位"
  Num                 decimal(18,4)                 "消耗数量"
  CostSum             money                         "消耗成本"
  index BlKindNo, BlNo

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
  InOutDepotState     int
  OutWithdrawalState  int
  JianYanState        int
  JianYanStateNm      text(8)                       "检验状态"
  ExamineState        int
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

view VEC006  the receipt lines with their products
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int
  RowMark             int
  ArrangeProBN        text(20)
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品名称"
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)                      "单位"
  Num                 decimal(18,4)
  Cost                money
  InStCost            money
  Memo                text(500)
  ExaQualityEligibleNum decimal(18,4)
  ExaQualityUnEligibleNum decimal(18,4)             "不合格数量"
  ExaQualityManNo     text(20)
  ExaQualityManName   text(50)                      "检验人"
  ExaQualityTime      datetime
  ExaQualityExp       text(500)
  AddupOutInNum       decimal(18,4)
  AddupUntreadNum     decimal(18,4)
  ListNoManageMark    bit                           "序列号管理"
  PrdCompleteCheckMark bit                          "完工检验"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.ArrangeProBN, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.Num, L.Cost, L.InStCost, L.Memo, L.ExaQualityEligibleNum,
           L.Num - L.ExaQualityEligibleNum AS ExaQualityUnEligibleNum, L.ExaQualityManNo, E.EmpNm AS ExaQualityManName,
           L.ExaQualityTime, L.ExaQualityExp, L.AddupOutInNum, L.AddupUntreadNum, P.ListNoManageMark, P.PrdCompleteCheckMark
    FROM TEC006 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.ExaQualityManNo
)";
}

} // namespace orvia::schema::account
