#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// A bill's lines have an index led by BlNo as well: the views that bills are taken over from probe a
// bill's lines several times, and on PostgreSQL an index whose first column already tells the bills
// apart makes each probe's case-blind comparisons far fewer than one led by the kind.
const char* TBC002()
{
    static const std::string text = R"(
table TBC002  lines of the goods receipts and purchase returns
  detail of TBC001
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  InGoodsCost         money
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  AddupOutInNum       decimal(18,4) default 0  "已入库数量"
  AddupTurnNum        decimal(18,4) default 0  "累计已退数量"
  AddupTurnTxSum      money default 0
  AddupUntreadSum     money default 0
  ApplyStockNum       decimal(18,4)
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  UnTxPlanPrice       money
  AdjPAL              money
  UnifyCost           money  "统一成本"
  Memo                text(500)
  index BlKindNo, BlNo
  index PrdWithinNo
  index BlNo, BlKindNo
  index ShiftToBlKindNo, ShiftToBN

view VBC002  goods receipt lines with their products and units
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  InGoodsCost         money
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  AddupOutInNum       decimal(18,4)
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  AddupUntreadSum     money
  ApplyStockNum       decimal(18,4)
  RKNum               decimal(18,4)
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.InGoodsCost, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.AddupOutInNum,
           L.AddupTurnNum, L.AddupTurnTxSum, L.AddupUntreadSum, L.ApplyStockNum, L.AddupOutInNum AS RKNum, L.Memo
    FROM TBC002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo

view VBC001_01  the receipt and purchase-return lines with their bills and products, as the purchase statistics count them: a return's quantities and amounts negative, each line's paid and unpaid share of its bill's current-account amount by its amount
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  SquareStartDt       datetime      "结算起始日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(20)      "结算人"
  CAUnitNm            text(500)     "结算人"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  DepotNo             text(20)      "仓库"
  DepotName           text(100)     "仓库"
  ContractNo          text(50)      "合同号"
  ContractName        text(100)     "合同名称"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(100)     "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  PrdWithinNo         text(20)      "商品内码"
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
  AssistNum           float         "辅助数量"
  Price               float         "单价"
  Taxrate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  VerifySum           float         "已付金额"
  NoVerifySum         float         "未付金额"
  InGoodsCost         float         "进货成本"
  QuitGoodsPAL        float         "退货损益"
  AddupTurnNum        float         "累计已退数量"
  AddupOutInNum       float         "已入库数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, K.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.SquareStartDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.DepotNo,
           M.DepotName, M.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName,
           M.ShiftToBN, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.Num) ELSE L.Num END AS FLOAT) AS Num, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(COALESCE(L.AssistNum, 0)) ELSE COALESCE(L.AssistNum, 0) END AS FLOAT) AS AssistNum, CAST(L.Price AS FLOAT) AS Price, CAST(L.Taxrate AS FLOAT) AS Taxrate,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.TxSum) ELSE L.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.UnTxSum) ELSE L.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.Tax) ELSE L.Tax END AS FLOAT) AS Tax,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END)) ELSE COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END) END AS FLOAT) AS VerifySum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END) ELSE CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END END AS FLOAT) AS NoVerifySum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.InGoodsCost) ELSE L.InGoodsCost END AS FLOAT) AS InGoodsCost, CAST(L.QuitGoodsPAL AS FLOAT) AS QuitGoodsPAL,
           CAST(L.AddupTurnNum AS FLOAT) AS AddupTurnNum, CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum, M.Memo
    FROM TBC002 L
    INNER JOIN VBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
)" + OtherProgramViews("TBC002");
    return text.c_str();
}

} // namespace orvia::schema::account
