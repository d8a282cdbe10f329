#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The goods lines of the sales bills. A line made from a sales order names its
// order line by ShiftToBlKindNo 'TBB001', ShiftToBN and ShiftToBlRowMark; a
// return line names its delivery's line the same way. The index led by BlNo is
// the one the views that bills are taken over from probe a bill's lines by (see TBC002).
const char* TBC004()
{
    static const std::string text = R"(
table TBC004  goods lines of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  DepositaryNo        text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4) default 0
  AddupOutInNum       decimal(18,4) default 0
  AddupTurnTxSum      money default 0
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  index BlKindNo, BlNo, RowMark
  index BlNo, BlKindNo
  index ShiftToBlKindNo, ShiftToBN

view VBC004  goods lines of the sales bills with their products and units
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost, ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum,
           ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum, ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL,
           L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Memo
    FROM TBC004 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo

view VBC004_02  goods lines of the sales deliveries with their bills
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  CAUnitNo            text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, B.OperationDt, B.ComNo, B.CAUnitNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm,
           P.PrdCode, P.FactNo, L.MainMeasUnitNo, M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num,
           L.AssistNum, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum,
           ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL, L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo,
           L.ShiftToBN, L.ShiftToBlRowMark
    FROM TBC004 L
    INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo

view VBC004_5  goods lines of the inter-company sales returns with what their paired purchase return's lines took out of stock
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  InAddupOutInNum     decimal(18,4)  "累计入库数量"
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.SaleCost,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum,
           ISNULL(R.AddupOutInNum, 0) AS InAddupOutInNum, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Memo
    FROM TBC004 L
    LEFT OUTER JOIN TBC002 R ON R.BlKindNo = 'TBC001_4' AND R.ShiftToBlKindNo = L.BlKindNo AND R.ShiftToBN = L.BlNo
                             AND R.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
    WHERE L.BlKindNo = 'TBC003_5'

view VBC004_06  every bill a purchase invoice verification takes: approved receipts (returns negative) and opening invoices as debit, invoices as credit
  BlKindNo            text(30)
  BlNo                text(30)
  InvVerifyNo         int
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  ComNo               text(20)
  jie                 money
  dai                 money
  EndMoney            money
  OperationDt         datetime
  InvVerifyMark       text(20)
  InvVerifyDt         datetime  "核销日期"
  RecManNo            text(20)
  EmpNo               text(20)
  InvNo               text(50)
  InvTypeName         text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  Memo                text(500)
  ShiftToBlkindNo     text(30)
  ShiftToBN           text(30)
  as
    SELECT B.BlKindNo, B.BlNo, COALESCE(B.InvVerifyNo, 0) AS InvVerifyNo, B.SquareManTypeNo, B.CAUnitNo, B.ComNo,
           B.jie, B.dai, B.jie - B.dai AS EndMoney, B.OperationDt,
           CASE WHEN B.InvVerifyNo IS NULL THEN '未核销' WHEN H.BlStateMark = 1 THEN '已完结' ELSE '未完结' END AS InvVerifyMark,
           H.OperationDt AS InvVerifyDt, B.RecManNo, B.EmpNo, B.InvNo, B.InvTypeName, B.OperationTypeNo, O.OperationTypeName,
           B.Memo, B.ShiftToBlkindNo, B.ShiftToBN
    FROM (SELECT R.BlKindNo, R.BlNo, R.InvVerifyNo, R.SquareManTypeNo, R.CAUnitNo, R.ComNo,
                 CASE WHEN R.BlKindNo = 'TBC001_2' THEN -COALESCE(L.TxSum, 0) ELSE COALESCE(L.TxSum, 0) END AS jie,
                 CAST(0 AS MONEY) AS dai, R.OperationDt, R.RecManNo, R.EmpNo, CAST(NULL AS VARCHAR(50)) AS InvNo,
                 CAST(NULL AS VARCHAR(50)) AS InvTypeName, R.OperationTypeNo, R.Memo, R.ShiftToBlKindNo AS ShiftToBlkindNo, R.ShiftToBN
          FROM TBC001 R
          LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC002 GROUP BY BlKindNo, BlNo) L
            ON L.BlKindNo = R.BlKindNo AND L.BlNo = R.BlNo
          WHERE R.BlProcStateNo = 'REA' AND R.BlKindNo IN ('TBC001', 'TBC001_2')
          UNION ALL
          SELECT 'TBA005', S.StartNo, S.InvVerifyNo, S.SquareManTypeNo, S.CAUnitNo, S.ComNo, COALESCE(S.Sum, 0), CAST(0 AS MONEY),
                 CAST(NULL AS DATETIME), CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(20)), S.BlNo, CAST(NULL AS VARCHAR(50)),
                 CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(500)), CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(30))
          FROM TBA005 S
          UNION ALL
          SELECT 'TBA004', I.BlNo, I.InvVerifyNo, I.SquareManTypeNo, I.CAUnitNo, I.ComNo, CAST(0 AS MONEY), COALESCE(I.InvSum, 0),
                 I.MakeOutDt, I.RecManNo, CAST(NULL AS VARCHAR(20)), I.InvNo, T.InvTypeName, CAST(NULL AS VARCHAR(20)), I.Memo,
                 CAST(NULL AS VARCHAR(30)), CAST(NULL AS VARCHAR(30))
          FROM TBA004 I
          LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = I.InvTypeNo) B
    LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = B.InvVerifyNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo

view VBC003_01  the sales and sales-return lines with their bills and products, as the sales statistics count them: a return's quantities and amounts negative, the margin on the line's sale cost, each line's received and open share of its bill's current-account amount by its amount, and the bill's latest verification day
  ID                  int           "序号"
  BlKindNo            text(20)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标志"
  OperationDt         datetime      "业务日期"
  VerifyDt            datetime      "核销日期"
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
  Batch               text(20)      "项目"
  ShiftToBlKindNo     text(20)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  BlState             int           "收款状态"
  PrdWithinNo         text(20)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(20)      "计量单位"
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
  Price               float         "单价"
  Taxrate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  SaleCost            float         "销售成本"
  CBDJ                float         "成本单价"
  XHML                float         "销售毛利"
  MLL_2               float         "毛利率"
  ConsultCost         float         "核算成本"
  CCostTotal          float         "成本合计"
  PayTotal            float         "已收金额"
  UnPayTotal          float         "未收金额"
  AddupTurnNum        float         "累计已退数量"
  AddupOutInNum       float         "已出库数量"
  ReceiveGoodsAddress text(500)     "收货地址"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, VD.VerifyDt, M.ComNo, M.ComNm, M.DeptNo,
           M.DeptNm, M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName,
           M.DepotNo, M.DepotName, M.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, M.Batch, M.ShiftToBlKindNo,
           M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo, O.OperationTypeName, M.BlProcStateNo,
           CASE M.GathStateNo WHEN 0 THEN 3 WHEN 1 THEN 2 ELSE 1 END AS BlState, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo,
           V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.Num) ELSE L.Num END AS FLOAT) AS Num, CAST(L.Price AS FLOAT) AS Price, CAST(L.Taxrate AS FLOAT) AS Taxrate, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.TxSum) ELSE L.TxSum END AS FLOAT) AS TxSum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.UnTxSum) ELSE L.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.Tax) ELSE L.Tax END AS FLOAT) AS Tax, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.SaleCost, 0) END AS FLOAT) AS SaleCost,
           CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.SaleCost, 0) / L.Num END AS FLOAT) AS CBDJ,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0) END AS FLOAT) AS XHML,
           CAST(CASE WHEN COALESCE(L.UnTxSum, 0) = 0 THEN 0 ELSE (COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0)) / L.UnTxSum END AS FLOAT) AS MLL_2,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.CalcCost, 0)) ELSE COALESCE(L.CalcCost, 0) END AS FLOAT) AS ConsultCost, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.SaleCost, 0) END AS FLOAT) AS CCostTotal,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END)) ELSE COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END) END AS FLOAT) AS PayTotal,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END) ELSE CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END END AS FLOAT) AS UnPayTotal,
           CAST(L.AddupTurnNum AS FLOAT) AS AddupTurnNum, CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum,
           COALESCE(A.AddMessage, '') AS ReceiveGoodsAddress, M.Memo
    FROM TBC004 L
    INNER JOIN VBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    INNER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC004 GROUP BY BlKindNo, BlNo) T ON T.BlKindNo = L.BlKindNo AND T.BlNo = L.BlNo
    LEFT OUTER JOIN (SELECT P.BlKindNo, P.BlNo, MAX(C.VerifyDt) AS VerifyDt FROM TCC010 P
                     INNER JOIN TCC009 C ON C.MoneyVerifyNo = P.MoneyVerifyNo GROUP BY P.BlKindNo, P.BlNo) VD
      ON VD.BlKindNo = L.BlKindNo AND VD.BlNo = L.BlNo
    LEFT OUTER JOIN TAF311 A ON A.BlKindNo = L.BlKindNo AND A.BlNo = L.BlNo AND A.ClsNo = '1'
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
)" + OtherProgramViews("TBC004");
    return text.c_str();
}

} // namespace orvia::schema::account
