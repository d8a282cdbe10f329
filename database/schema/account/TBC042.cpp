/*
 * Declares the adjustment lines and two views that read them together with their bill. Both views
 * join TBC041 by kind and number with an inner join, so a line shows up just when its bill exists,
 * and a bill without lines gives no row. VBC042 is the short form with product, unit, company,
 * depot and date. The other, vbc042_1, has the wide column set of the report, part of which it
 * returns as null for the reader to fill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the stock cost adjustments: a product and its new unit cost.
// The stock and cost a line replaces are read from the balances when shown,
// never stored.
const char* TBC042()
{
    // AdjCostPrice keeps six decimals, so a unit cost such as 0.123456 is held in full. The unit
    // shown is the one stored on the line; when it is missing the name stays null and the
    // product's main unit does not step in. Neither view filters by state, so lines of unapproved
    // bills are returned as well. vbc042_1 passes BlProcStateNo on for a reader to filter by, and
    // VBC042 does not.
    return R"(
table TBC042  lines of the stock cost adjustment bills
  detail of TBC041
  ID                  identity                      "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  MainMeasUnitNo      text(20)                      "计量单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjCostPrice        decimal(19,6)                 "调整后成本单价"
  index BlKindNo, BlNo
  index PrdWithinNo

view VBC042  lines of the stock cost adjustment bills with their bill's company, depot and date
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品名称"
  MainMeasUnitNo      text(20)                      "计量单位"
  MainMeasUnitName    text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjCostPrice        decimal(19,6)                 "调整后成本单价"
  ComNo               text(30)                      "公司"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  OperationDt         datetime                      "开始日期"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName,
           L.AssistMeasUnitNo, L.AdjCostPrice, B.ComNo, B.DepotNo, D.DepotName, B.OperationDt
    FROM TBC042 L
    INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = B.DepotNo

view vbc042_1  the adjustment lines as the stock cost adjustment report reads them; the figures of what a line replaces are the report's own
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  ComNo               text(30)                      "公司"
  ComNm               text(100)                     "公司名称"
  OperationDt         datetime                      "业务日期"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "员工"
  EmpNm               text(50)                      "员工名称"
  DutyDeptNo          text(20)                      "责任部门"
  DutyDeptNm          text(100)                     "责任部门名称"
  DutyManNo           text(20)                      "责任人"
  DutyManName         text(50)                      "责任人名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  PrdWithinNo         text(20)                      "商品内码"
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品名称"
  FactNo              text(50)                      "出厂编号"
  RelevancyNo         text(50)                      "关联编号"
  PrdSpec             text(200)                     "规格型号"
  MainMeasUnitNo      text(20)                      "计量单位"
  MainMeasUnitName    text(20)                      "单位"
  AdjCostPrice        decimal(19,6)                 "调整后成本单价"
  PrdBrdNo            text(20)                      "商品品牌"
  PrdBrdNm            text(100)                     "商品品牌名称"
  ClsNo               text(20)                      "商品类别"
  ClsName             text(100)                     "商品类别名称"
  BrdClsName          text(100)                     "商品品类"
  PrdCatenaNo         text(20)                      "商品系列"
  PrdCatenaName       text(100)                     "商品系列名称"
  ADJUSTBLKINDNO      text(30)                      "调整单类型"
  AdjustBlNo          text(30)                      "调整单号"
  KCNum               decimal(19,6)                 "库存数量"
  FinCost             decimal(19,6)                 "当前成本单价"
  KCCostSum           decimal(19,6)                 "当前库存成本"
  AdjCostSum          decimal(19,6)                 "调整后库存成本"
  AdjustCostLose      decimal(19,6)                 "调整损益"
  AdjPrice            decimal(19,6)                 "单价差额"
  CostDiff            decimal(19,6)                 "成本差额"
  Ord                 int                           "顺序"
  BlProcStateNo       text(10)                      "单据状态"
  Memo                text(500)                     "备注"
  as
    SELECT L.ID, B.BlKindNo, BK.BlKindName, B.BlNo, L.RowNo, B.OperationTypeNo, O.OperationTypeName, B.ComNo, C.ComNm, B.OperationDt,
           B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm, CAST(NULL AS VARCHAR(20)) AS DutyDeptNo, CAST(NULL AS VARCHAR(100)) AS DutyDeptNm,
           CAST(NULL AS VARCHAR(20)) AS DutyManNo, CAST(NULL AS VARCHAR(50)) AS DutyManName, B.DepotNo, P.DepotName, L.PrdWithinNo,
           V.PrdCode, V.PrdNm, V.FactNo, CAST(NULL AS VARCHAR(50)) AS RelevancyNo, V.PrdSpec, L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName,
           L.AdjCostPrice, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           B.BlKindNo AS ADJUSTBLKINDNO, B.BlNo AS AdjustBlNo, CAST(NULL AS DECIMAL(19,6)) AS KCNum, CAST(NULL AS DECIMAL(19,6)) AS FinCost,
           CAST(NULL AS DECIMAL(19,6)) AS KCCostSum, CAST(NULL AS DECIMAL(19,6)) AS AdjCostSum, CAST(NULL AS DECIMAL(19,6)) AS AdjustCostLose,
           CAST(NULL AS DECIMAL(19,6)) AS AdjPrice, CAST(NULL AS DECIMAL(19,6)) AS CostDiff, L.RowNo AS Ord, B.BlProcStateNo, B.Memo
    FROM TBC042 L
    INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS030 BK ON BK.BlKindNo = B.BlKindNo
)";
}

} // namespace orvia::schema::account
