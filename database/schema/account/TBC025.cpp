/*
 * Supplies the schema text for the serial-number movements and five views over them. A movement
 * can name two bills: the stock bill in BlKindNo, BlNo and RowMark, and the source bill in the
 * Origin columns. VBC025 and VBC025_01 only add product and line data. VBC025_02 works out the
 * depot, date and staff of each movement from whichever bill it finds; VBC025_03 puts names to
 * that result, and VBC025_04 takes its depots from it while folding the movements into one row per
 * serial number and product. A change to the depot rule in VBC025_02 therefore reaches both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// In VBC025_02 each header join tests the bill kind, so one of SI, SO and OB at most can match,
// and one of R, D and T. The order in COALESCE decides the depot. An incoming transfer movement
// takes InDepotNo first; otherwise the stock bill wins over the source bill, with OutDepotNo last.
// Without a stock bill, a transfer from A to B thus gives B for mark 1 and A for mark -1. NULLIF
// lets a blank depot fall through to the next bill; the other columns skip nulls only. VBC025_03
// labels any mark not above 0 as outgoing.
const char* TBC025()
{
    // VBC025_04 picks the latest receipt and issue by highest ID, not by date. Movements 5 in, 9
    // out and 12 in give a sum of 1, receipt 12 and issue 9, so an issue can be older than the
    // receipt beside it. DepotAge runs to today while the sum is positive or nothing went out,
    // otherwise to the issue date. The sale line DL comes straight from the source delivery when
    // the issue has no stock bill, or through the stock-out line. GrossPro is per unit: 1000
    // untaxed for 10 pieces at cost 80 gives 20, and null for zero quantity.
    return R"(
table TBC025  serial numbers moved by the lines of stock bills (OutInMark 1 in, -1 out)
  writer 3211/204 a deleted stock-in takes its serial numbers with it
  writer 2842/204 a deleted opening-stock bill takes its serial numbers with it
  writer 3211/201 a new stock-in of a finished-goods stock-in takes over its serial numbers
  writer 3211/203 a stock-in takes over or overwrites the serial numbers of its finished-goods stock-in
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  PrdWithinNo         text(30)
  ListNo              text(100)
  OutInMark           int default 1
  writer 3211/203 the serial numbers of a purchase contract are matched to its stock-ins
  StockContractNo     text(50)
  OutInDepotTime      datetime
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OriginRowMark       int
  writer 3212/204 a deleted stock-out takes its serial numbers with it
  writer 2420/204 a deleted transfer takes its serial numbers with it
  FactPrdNo           text(50)                      "厂商商品编码"
  FactPrdName         text(100)                     "厂商商品名称"
  FactContractNo      text(50)                      "厂商合同号"
  index BlKindNo, BlNo
  index ListNo
  index ListNo, PrdWithinNo
  index PrdWithinNo, ListNo
  index BlKindNo, BlNo, RowMark
  index OriginBlKindNo, OriginBlNo

view VBC025  serial numbers with their products
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  ListNo              text(100)
  OutInMark           int
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OutInMark
    FROM TBC025 S
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo

view VBC025_01  serial numbers of stock-in lines with the line's number and product
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  RowNo               int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  ListNo              text(100)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OutInMark           int
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, L.RowNo, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OriginBlKindNo, S.OriginBlNo, S.OutInMark
    FROM TBC025 S
    LEFT OUTER JOIN TBC014 L ON L.BlKindNo = S.BlKindNo AND L.BlNo = S.BlNo AND L.RowMark = S.RowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo

view VBC025_02  serial-number movements with the depot each moved in or out of
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OriginRowMark       int
  PrdWithinNo         text(30)
  ListNo              text(100)
  OutInMark           int
  FactPrdNo           text(50)
  FactPrdName         text(100)
  FactContractNo      text(50)
  DepotNo             text(30)
  OperationDt         datetime
  DeptNo              text(30)
  EmpNo               text(30)
  Batch               text(50)
  ShiftToBlKindNo     text(30)
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, S.OriginBlKindNo, S.OriginBlNo, S.OriginRowMark, S.PrdWithinNo, S.ListNo, S.OutInMark,
           S.FactPrdNo, S.FactPrdName, S.FactContractNo,
           COALESCE(CASE WHEN S.OriginBlKindNo = 'TBC007' AND S.OutInMark = 1 THEN T.InDepotNo END,
                    NULLIF(SI.DepotNo, ''), NULLIF(SO.DepotNo, ''), NULLIF(OB.DepotNo, ''), NULLIF(R.DepotNo, ''),
                    NULLIF(D.DepotNo, ''), T.OutDepotNo) AS DepotNo,
           COALESCE(SI.OperationDt, SO.OperationDt, OB.RecDt, R.OperationDt, D.OperationDt, T.OperationDt) AS OperationDt,
           COALESCE(SI.DeptNo, SO.DeptNo, R.DeptNo, D.DeptNo, T.DeptNo) AS DeptNo,
           COALESCE(SI.EmpNo, SO.EmpNo, R.EmpNo, D.EmpNo, T.EmpNo) AS EmpNo,
           COALESCE(SI.Batch, SO.Batch, R.Batch, D.Batch, T.Batch) AS Batch,
           COALESCE(SI.ShiftToBlKindNo, SO.ShiftToBlKindNo, R.ShiftToBlKindNo, D.ShiftToBlKindNo, T.ShiftToBlKindNo) AS ShiftToBlKindNo
    FROM TBC025 S
    LEFT OUTER JOIN TBC013 SI ON S.BlKindNo = 'TBC013' AND SI.BlKindNo = S.BlKindNo AND SI.BlNo = S.BlNo
    LEFT OUTER JOIN TBC015 SO ON S.BlKindNo = 'TBC015' AND SO.BlKindNo = S.BlKindNo AND SO.BlNo = S.BlNo
    LEFT OUTER JOIN TBC023 OB ON S.BlKindNo = 'TBC023' AND OB.BlKindNo = S.BlKindNo AND OB.BlNo = S.BlNo
    LEFT OUTER JOIN TBC001 R ON S.OriginBlKindNo IN ('TBC001', 'TBC001_2') AND R.BlKindNo = S.OriginBlKindNo AND R.BlNo = S.OriginBlNo
    LEFT OUTER JOIN TBC003 D ON S.OriginBlKindNo IN ('TBC003', 'TBC003_2') AND D.BlKindNo = S.OriginBlKindNo AND D.BlNo = S.OriginBlNo
    LEFT OUTER JOIN TBC007 T ON S.OriginBlKindNo = 'TBC007' AND T.BlKindNo = 'TBC007' AND T.BlNo = S.OriginBlNo
    WHERE COALESCE(S.ListNo, '') <> ''

view VBC025_03  the serial-number register with products, depots and directions
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据种类"
  BlNo                text(30)                      "单据号"
  RowMark             int                           "行标志"
  OriginBlKindNo      text(30)                      "原始单据类型"
  OriginBlNo          text(30)                      "原始单据号"
  PrdWithinNo         text(30)                      "商品内部编码"
  PrdNm               text(500)                     "商品名称"
  ListNo              text(100)                     "序列号"
  OutInMark           int                           "出入标识"
  OutInMarkType       text(10)                      "出入类型"
  FactPrdNo           text(50)                      "厂商商品编号"
  FactPrdName         text(100)                     "厂商商品名称"
  FactContractNo      text(50)                      "合同号"
  DepotNo             text(30)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  OperationDt         datetime                      "出入库时间"
  DeptNo              text(30)                      "部门"
  EmpNo               text(30)                      "业务员"
  Batch               text(50)                      "项目号"
  ShiftToBlKindNo     text(30)                      "转入单据种类"
  as
    SELECT S.ID, S.BlKindNo, K.BlKindName, S.BlNo, S.RowMark, S.OriginBlKindNo, S.OriginBlNo, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OutInMark,
           CASE WHEN S.OutInMark > 0 THEN '入库' ELSE '出库' END AS OutInMarkType, S.FactPrdNo, S.FactPrdName, S.FactContractNo, S.DepotNo,
           D.DepotName, S.OperationDt, S.DeptNo, S.EmpNo, S.Batch, S.ShiftToBlKindNo
    FROM VBC025_02 S
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = COALESCE(S.BlKindNo, S.OriginBlKindNo)

view VBC025_04  one row per serial number with its latest receipt and latest issue, prices, cost, gross profit and stock age
  ListNo              text(100)                     "序列号"
  ListNm              text(1000)                    "序列号"
  PrdWithinNo         text(30)                      "商品内部编码"
  PrdNm               text(500)                     "商品名称"
  PrdBrdNo            text(30)                      "品牌编码"
  PrdBrdNm            text(50)                      "品牌"
  ClsNo               text(30)                      "类别编码"
  ClsName             text(50)                      "类别"
  ComNo               text(30)                      "公司编码"
  ComNm               text(100)                     "公司"
  OutInMark           int                           "出入标识"
  DepotAge            int                           "库龄天数"
  InBlKindNo          text(30)                      "入库单据类型"
  InBlKindName        text(50)                      "入库单据种类"
  InBlNo              text(30)                      "入库单号"
  InShiftToBlKindNo   text(30)                      "入库源单类型"
  InShiftToBlKindName text(50)                      "入库源单种类"
  InShiftToBN         text(30)                      "入库源单号"
  InOperationDt       datetime                      "入库日期"
  InDepotNo           text(30)                      "入库仓库编码"
  InDepotNm           text(50)                      "入库仓库"
  InCAUnitNo          text(30)                      "供应商编码"
  InCAUnitNm          text(500)                     "供应商"
  InSquareManTypeNo   text(30)                      "入库往来类型"
  OutBlKindNo         text(30)                      "出库单据类型"
  OutBlKindName       text(50)                      "出库单据种类"
  OutBlNo             text(30)                      "出库单号"
  OutShiftToBlKindNo  text(30)                      "出库源单类型"
  OutShiftToBlKindName text(50)                     "出库源单种类"
  OutShiftToBN        text(30)                      "出库源单号"
  OutOperationDt      datetime                      "出库日期"
  OutDepotNo          text(30)                      "出库仓库编码"
  OutDepotNm          text(50)                      "出库仓库"
  OutCAUnitNo         text(30)                      "客户编码"
  OutCAUnitNm         text(500)                     "客户"
  OutSquareManTypeNo  text(30)                      "出库往来类型"
  InvNo               int                           "发票号"
  TxPrice             decimal(25,8)                 "含税售价"
  UnTxPrice           decimal(25,8)                 "不含税售价"
  TxSaleCost          decimal(25,8)                 "含税成本"
  UnTxSaleCost        decimal(25,8)                 "不含税成本"
  GrossPro            decimal(25,8)                 "毛利"
  as
    SELECT K.ListNo, K.ListNo AS ListNm, K.PrdWithinNo, P.PrdNm, P.PrdBrdNo, P.PrdBrdNm, P.ClsNo, P.ClsName,
           COALESCE(SIH.ComNo, OBH.ComNo, RH.ComNo, TI.ComNo) AS ComNo, C.ComNm, K.OutInMark,
           DATEDIFF(day, COALESCE(SI.OutInDepotTime, SIH.OperationDt, OBH.RecDt, RH.OperationDt, TI.OperationDt),
                    CASE WHEN K.OutInMark > 0 OR K.OutID IS NULL THEN GETDATE()
                         ELSE COALESCE(SO.OutInDepotTime, SOH.OperationDt, DH.OperationDt, TOU.OperationDt, GETDATE()) END) AS DepotAge,
           COALESCE(SI.BlKindNo, SI.OriginBlKindNo) AS InBlKindNo, KI.BlKindName AS InBlKindName, COALESCE(SI.BlNo, SI.OriginBlNo) AS InBlNo,
           COALESCE(SIH.ShiftToBlKindNo, CASE WHEN SI.BlKindNo IS NOT NULL THEN SI.OriginBlKindNo END) AS InShiftToBlKindNo,
           KIS.BlKindName AS InShiftToBlKindName,
           COALESCE(SIH.ShiftToBN, CASE WHEN SI.BlKindNo IS NOT NULL THEN SI.OriginBlNo END) AS InShiftToBN,
           COALESCE(SI.OutInDepotTime, SIH.OperationDt, OBH.RecDt, RH.OperationDt, TI.OperationDt) AS InOperationDt,
           SIV.DepotNo AS InDepotNo, DI.DepotName AS InDepotNm,
           COALESCE(SIH.CAUnitNo, RH.CAUnitNo) AS InCAUnitNo, UI.CAUnitNm AS InCAUnitNm,
           COALESCE(SIH.SquareManTypeNo, RH.SquareManTypeNo) AS InSquareManTypeNo,
           COALESCE(SO.BlKindNo, SO.OriginBlKindNo) AS OutBlKindNo, KO.BlKindName AS OutBlKindName, COALESCE(SO.BlNo, SO.OriginBlNo) AS OutBlNo,
           COALESCE(SOH.ShiftToBlKindNo, CASE WHEN SO.BlKindNo IS NOT NULL THEN SO.OriginBlKindNo END) AS OutShiftToBlKindNo,
           KOS.BlKindName AS OutShiftToBlKindName,
           COALESCE(SOH.ShiftToBN, CASE WHEN SO.BlKindNo IS NOT NULL THEN SO.OriginBlNo END) AS OutShiftToBN,
           COALESCE(SO.OutInDepotTime, SOH.OperationDt, DH.OperationDt, TOU.OperationDt) AS OutOperationDt,
           SOV.DepotNo AS OutDepotNo, DOU.DepotName AS OutDepotNm,
           COALESCE(SOH.CAUnitNo, DH.CAUnitNo) AS OutCAUnitNo, UO.CAUnitNm AS OutCAUnitNm,
           COALESCE(SOH.SquareManTypeNo, DH.SquareManTypeNo) AS OutSquareManTypeNo,
           CAST(NULL AS INT) AS InvNo,
           DL.Price AS TxPrice,
           CASE WHEN ISNULL(DL.Num, 0) = 0 THEN NULL ELSE DL.UnTxSum / DL.Num END AS UnTxPrice,
           DL.SaleCostPrice * (1 + ISNULL(DL.Taxrate, 0)) AS TxSaleCost,
           DL.SaleCostPrice AS UnTxSaleCost,
           CASE WHEN ISNULL(DL.Num, 0) = 0 THEN NULL ELSE DL.UnTxSum / DL.Num - ISNULL(DL.SaleCostPrice, 0) END AS GrossPro
    FROM (SELECT ListNo, PrdWithinNo, SUM(OutInMark) AS OutInMark,
                 MAX(CASE WHEN OutInMark > 0 THEN ID END) AS InID, MAX(CASE WHEN OutInMark < 0 THEN ID END) AS OutID
          FROM TBC025 WHERE COALESCE(ListNo, '') <> '' GROUP BY ListNo, PrdWithinNo) K
    LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = K.PrdWithinNo
    LEFT OUTER JOIN TBC025 SI ON SI.ID = K.InID
    LEFT OUTER JOIN VBC025_02 SIV ON SIV.ID = K.InID
    LEFT OUTER JOIN TBC013 SIH ON SI.BlKindNo = 'TBC013' AND SIH.BlKindNo = SI.BlKindNo AND SIH.BlNo = SI.BlNo
    LEFT OUTER JOIN TBC023 OBH ON SI.BlKindNo = 'TBC023' AND OBH.BlKindNo = SI.BlKindNo AND OBH.BlNo = SI.BlNo
    LEFT OUTER JOIN TBC001 RH ON SI.BlKindNo IS NULL AND RH.BlKindNo = SI.OriginBlKindNo AND RH.BlNo = SI.OriginBlNo
    LEFT OUTER JOIN TBC007 TI ON SI.OriginBlKindNo = 'TBC007' AND TI.BlKindNo = 'TBC007' AND TI.BlNo = SI.OriginBlNo
    LEFT OUTER JOIN TBC025 SO ON SO.ID = K.OutID
    LEFT OUTER JOIN VBC025_02 SOV ON SOV.ID = K.OutID
    LEFT OUTER JOIN TBC015 SOH ON SO.BlKindNo = 'TBC015' AND SOH.BlKindNo = SO.BlKindNo AND SOH.BlNo = SO.BlNo
    LEFT OUTER JOIN TBC016 SOL ON SO.BlKindNo = 'TBC015' AND SOL.BlKindNo = SO.BlKindNo AND SOL.BlNo = SO.BlNo AND SOL.RowMark = SO.RowMark
    LEFT OUTER JOIN TBC003 DH ON SO.BlKindNo IS NULL AND DH.BlKindNo = SO.OriginBlKindNo AND DH.BlNo = SO.OriginBlNo
    LEFT OUTER JOIN TBC007 TOU ON SO.OriginBlKindNo = 'TBC007' AND TOU.BlKindNo = 'TBC007' AND TOU.BlNo = SO.OriginBlNo
    LEFT OUTER JOIN TBC004 DL ON (DH.BlNo IS NOT NULL AND DL.BlKindNo = SO.OriginBlKindNo AND DL.BlNo = SO.OriginBlNo AND DL.RowMark = SO.OriginRowMark)
                              OR (SOL.ShiftToBlKindNo IN ('TBC003', 'TBC003_2') AND DL.BlKindNo = SOL.ShiftToBlKindNo AND DL.BlNo = SOL.ShiftToBN
                                  AND DL.RowMark = SOL.ShiftToBlRowMark)
    LEFT OUTER JOIN TAF022 C ON C.ComNo = COALESCE(SIH.ComNo, OBH.ComNo, RH.ComNo, TI.ComNo)
    LEFT OUTER JOIN TAF062 DI ON DI.DepotNo = SIV.DepotNo
    LEFT OUTER JOIN TAF062 DOU ON DOU.DepotNo = SOV.DepotNo
    LEFT OUTER JOIN TAF071 UI ON UI.CAUnitNo = COALESCE(SIH.CAUnitNo, RH.CAUnitNo)
    LEFT OUTER JOIN TAF071 UO ON UO.CAUnitNo = COALESCE(SOH.CAUnitNo, DH.CAUnitNo)
    LEFT OUTER JOIN TAS030 KI ON KI.BlKindNo = COALESCE(SI.BlKindNo, SI.OriginBlKindNo)
    LEFT OUTER JOIN TAS030 KIS ON KIS.BlKindNo = COALESCE(SIH.ShiftToBlKindNo, CASE WHEN SI.BlKindNo IS NOT NULL THEN SI.OriginBlKindNo END)
    LEFT OUTER JOIN TAS030 KO ON KO.BlKindNo = COALESCE(SO.BlKindNo, SO.OriginBlKindNo)
    LEFT OUTER JOIN TAS030 KOS ON KOS.BlKindNo = COALESCE(SOH.ShiftToBlKindNo, CASE WHEN SO.BlKindNo IS NOT NULL THEN SO.OriginBlKindNo END)
)";
}

} // namespace orvia::schema::account
