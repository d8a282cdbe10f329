#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The receipt lines: each receives a scheduling bill's product
// (ArrangeProBN) with its qualified quantity; the goods come into the depot
// at what they consumed.
const char* TEC006()
{
    return R"(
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
view VEC006_01  the inspected lines of the finished-goods receipts with their products, inspectors and rates
  BlKindNo            text(20)
  BlNo                text(20)                      "入库单号"
  RowNo               int
  BlProcStateNo       text(20)
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  PrdWithinNo         text(20)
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
  ExaQualityUnEligibleNum decimal(18,4)             "不合格数量"
  InStManNo           text(20)
  InStManNm           text(50)                      "入库人"
  InStDt              datetime                      "入库日期"
  ExaQualityManNo     text(20)
  ExaQualityManNm     text(50)                      "质检人"
  ExaQualityTime      datetime                      "质检时间"
  ExaQualityExp       text(500)                     "质检说明"
  EligibleRate        decimal(18,4)                 "合格率"
  UnEligibleRate      decimal(18,4)                 "不合格率"
  as
    SELECT L.BlKindNo, L.BlNo, L.RowNo, H.BlProcStateNo, H.ComNo, C.ComNm, H.InStDeptNo AS DeptNo, D.DeptNm, L.PrdWithinNo, V.PrdNm,
           V.PrdCode, V.ClsNo, V.ClsName, V.PrdBrdNo, V.PrdBrdNm, V.PrdCatenaNo, V.PrdCatenaName, P.FinishedProductMark, P.PartsMark,
           P.PrdCompleteCheckMark, L.Num, L.ExaQualityEligibleNum, L.Num - COALESCE(L.ExaQualityEligibleNum, 0) AS ExaQualityUnEligibleNum,
           H.InStManNo, E.EmpNm AS InStManNm, H.InStDt, L.ExaQualityManNo, Q.EmpNm AS ExaQualityManNm, L.ExaQualityTime,
           L.ExaQualityExp,
           CASE WHEN COALESCE(L.Num, 0) <> 0 THEN COALESCE(L.ExaQualityEligibleNum, 0) / L.Num ELSE 0 END AS EligibleRate,
           CASE WHEN COALESCE(L.Num, 0) <> 0 THEN (L.Num - COALESCE(L.ExaQualityEligibleNum, 0)) / L.Num ELSE 0 END AS UnEligibleRate
    FROM TEC006 L
    JOIN TEC005 H ON H.BlKindNo = L.BlKindNo AND H.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = H.InStDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.InStManNo
    LEFT OUTER JOIN TAF074 Q ON Q.EmpNo = L.ExaQualityManNo
    WHERE L.BlKindNo = 'TEC005'
)";
}

} // namespace orvia::schema::account
