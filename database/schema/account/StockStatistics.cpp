/*
 * Provides the schema text of five views with one common pattern: a bill line is joined to its
 * bill for names, dates and states, and to its product for brand, class and series. A report can
 * therefore group and filter on a single view without further joins. The views differ in how they
 * count: stock-in and stock-out lines pass their quantity through, adjustments and requisitions
 * turn decreases and returns negative, and transfers split a line into what left, what arrived and
 * what is on the way.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines the stock statistics reports count, each with its bill's names
// and states and its product's classes, as the reports group and filter them.
// They read the stock bills' views, so they come after them.
const char* StockStatistics()
{
    // The join of line to bill uses BlKindNo and BlNo together, because the number alone could
    // match a bill of another kind. It is an inner join, so a line without its bill is not
    // counted. The product join is an outer one: a line whose product is not in VAF068 keeps its
    // quantity and has NULL brand, class and series. That join has to find at most one row per
    // PrdWithinNo, since a second match would repeat the line and double its quantity in a sum.
    return R"(
view VBC013_01  the stock-in lines with their bills and products, as the stock-in statistics count them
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
  SquareManTypeNo     text(10)      "供货单位类型"
  SquareManTypeName   text(20)      "供货单位类型"
  CAUnitNo            text(30)      "供货单位"
  CAUnitNm            text(100)     "供货单位"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  DepositaryNo        text(30)      "库位"
  DepositaryName      text(100)     "库位"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  AffirmManNm         text(50)      "确认人"
  AffirmTime          datetime      "确认时间"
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
  Num                 float         "数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManName, M.DepotNo, M.DepotName, L.DepositaryNo,
           L.DepositaryName, M.ContractNo, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo,
           M.OperationTypeName, M.BlProcStateNo, M.AffirmManName AS AffirmManNm, M.AffirmTime, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, L.Num, M.Memo
    FROM VBC014 L
    INNER JOIN VBC013 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo

view VBC015_01  the stock-out lines with their bills and products, as the stock-out statistics count them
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
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(30)      "结算人"
  CAUnitNm            text(100)     "结算人"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  DepositaryNo        text(30)      "库位"
  DepositaryName      text(100)     "库位"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  AffirmManNm         text(50)      "确认人"
  AffirmTime          datetime      "确认时间"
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
  Num                 float         "数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManName, M.DepotNo, M.DepotName, L.DepositaryNo,
           L.DepositaryName, M.ContractNo, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo,
           M.OperationTypeName, M.BlProcStateNo, M.AffirmManName AS AffirmManNm, M.AffirmTime, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, L.Num, M.Memo
    FROM VBC016 L
    INNER JOIN VBC015 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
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
view VBC007_02  the transfer lines with their bills and products: what left the out-depot, what arrived in the in-depot and what is on the way, each with its share of the cost taken out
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
  OutDepotNo          text(30)      "调出仓库"
  DepotName           text(100)     "调出仓库"
  InDepotNo           text(30)      "调入仓库"
  InDepotName         text(100)     "调入仓库"
  InAffirmDt          datetime      "调入确认日期"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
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
  Num                 float         "调拨数量"
  MovCost             float         "调拨成本"
  DCNum               float         "调出数量"
  DRNum               float         "调入数量"
  ZTNum               float         "在途数量"
  OutMovCost          float         "调出成本"
  InMovCost           float         "调入成本"
  ZTMovCost           float         "在途成本"
  CBDJ                float         "成本单价"
  AddupInStNum        float         "已入库数量"
  AddupOutNum         float         "已出库数量"
  Memo                text(500)     "备注"
  as
    SELECT T.*, T.DCNum - T.DRNum AS ZTNum, T.OutMovCost - T.InMovCost AS ZTMovCost,
           CASE WHEN COALESCE(T.Num, 0) = 0 THEN 0 ELSE T.MovCost / T.Num END AS CBDJ
    FROM (SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo,
                 M.EmpNm, M.RecManNo, M.RecManName, M.OutDepotNo, M.OutDepotName AS DepotName, M.InDepotNo, M.InDepotName, M.InAffirmDt,
                 M.Batch, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
                 L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
                 V.PrdCatenaName, CAST(L.Num AS FLOAT) AS Num, CAST(COALESCE(L.MovCost, 0) AS FLOAT) AS MovCost,
                 CAST(CASE WHEN COALESCE(M.PutInMark, 0) <> 1 THEN L.Num ELSE 0 END AS FLOAT) AS DCNum,
                 CAST(CASE WHEN COALESCE(M.PutInMark, 0) <> 1 AND M.InAffirmDt IS NOT NULL THEN L.Num ELSE 0 END AS FLOAT) AS DRNum,
                 CAST(CASE WHEN COALESCE(M.PutInMark, 0) <> 1 THEN COALESCE(L.MovCost, 0) ELSE 0 END AS FLOAT) AS OutMovCost,
                 CAST(CASE WHEN COALESCE(M.PutInMark, 0) <> 1 AND M.InAffirmDt IS NOT NULL THEN COALESCE(L.MovCost, 0) ELSE 0 END AS FLOAT)
                   AS InMovCost,
                 CAST(L.AddupInStNum AS FLOAT) AS AddupInStNum, CAST(L.AddupOutNum AS FLOAT) AS AddupOutNum, M.Memo
          FROM VBC008 L
          INNER JOIN VBC007 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo) T
view VBC028_01  the requisition and requisition-return lines with their bills, products and projects; a return counts its quantity, tax and amounts as negative
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标志"
  OperationDt         datetime      "业务日期"
  RecDt               datetime      "制单日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  ExteriorUnitNo      text(30)      "外部单位"
  ExteriorUnitName    text(100)     "外部单位"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  ProjNo              text(50)      "项目号"
  ProjNm              text(200)     "项目"
  ProjDescr           text(500)     "项目描述"
  ContractNo          text(50)      "合同号"
  ContractName        text(100)     "合同名称"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlNo         text(30)      "转入单号"
  ChargeMark          int           "费用"
  ChargeMarkNm        text(10)      "费用"
  BlProcStateNo       text(10)      "单据状态"
  BlProcStateName     text(50)      "单据状态"
  BlActStateNo        text(10)      "活动状态"
  BlActStateName      text(20)      "活动状态"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(30)      "计量单位"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  Taxrate             float         "税率"
  Tax                 float         "税额"
  CostPrice           float         "成本单价"
  CostSum             float         "成本金额"
  TxSum               float         "含税金额"
  AddupOutInNum       float         "已出入库数量"
  Memo                text(500)     "备注"
  Memo2               text(500)     "明细备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, M.RecDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.RecManNo, M.RecManName, M.ExteriorUnitNo, M.ExteriorUnitName, M.DepotNo, M.DepotName, M.OperationTypeNo,
           M.OperationTypeName, M.ProjNo, J.ProjName AS ProjNm, CAST(J.ProjDescr AS VARCHAR(500)) AS ProjDescr, M.ContractNo,
           CAST(NULL AS VARCHAR(100)) AS ContractName, M.ShiftToBlKindNo, M.ShiftToBlNo, M.ChargeMark, M.ChargeMarkNm,
           M.BlProcStateNo, M.BlProcStateName, M.BlActStateNo, M.BlActStateName, L.PrdWithinNo, V.PrdCode, V.PrdNm, L.MainMeasUnitNo,
           L.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.Num ELSE L.Num END AS FLOAT) AS Num,
           CAST(L.Taxrate AS FLOAT) AS Taxrate, CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.Tax ELSE L.Tax END AS FLOAT) AS Tax,
           CAST(L.CostPrice AS FLOAT) AS CostPrice,
           CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.CostSum ELSE L.CostSum END AS FLOAT) AS CostSum,
           CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.TxSum ELSE L.TxSum END AS FLOAT) AS TxSum,
           CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum, M.Memo, L.Memo AS Memo2
    FROM VBC029 L
    INNER JOIN VBC028 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TDF005 J ON J.ProjNo = M.ProjNo
)";
}

} // namespace orvia::schema::account
