/*
 * Builds the declaration of the depot transfer bills: the table, a view with names and states, one
 * with the arriving goods and their cost, and one by line with what is on the way. The views build
 * on each other, since VBC007_02 reads its bill data from VBC007 and its lines from VBC008, so a
 * column renamed there has to be renamed here too. The views that OtherProgramViews supplies for
 * the same table are appended at the end. The whole text is put together on the first call and
 * kept for later ones.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// Transfers between two depots of one company ("TBC007"): the goods leave the
// out-depot at its cost price and come into the in-depot at the cost they left
// at, at once or, where the receiving side confirms arrivals, when it does.
const char* TBC007()
{
    // The string is static because the function hands out a bare pointer into it; a local string
    // would be gone on return. It is built once, so OtherProgramViews is asked a single time and
    // later calls give the same text.
    static const std::string text = R"(
table TBC007  transfer bills between depots
  ID                  identity                      "序号"
  BlKindNo            text(30) not null             "单据类型"
  BlNo                text(30) not null             "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(30)                      "公司"
  DeptNo              text(20)                      "部门"
  EmpNo               text(20)                      "业务员"
  RecManNo            text(20)                      "制单人"
  BlTypeNo            text(20)                      "单据类别"
  InAffirmDt          datetime                      "调入确认日期"
  InAffirmManNo       text(20)                      "调入确认人"
  BlProcStateNo       text(10)                      "单据状态"
  BlActStateNo        text(10)                      "活动状态"
  OutDepotNo          text(20)                      "调出仓库"
  InDepotNo           text(20)                      "调入仓库"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  Memo                text(500)                     "备注"
  OperationTypeNo     text(20)                      "业务类型"
  ShiftToBlKindNo     text(30)                      "转入种类"
  ShiftToBlNo         text(30)                      "转入单号"
  PutInMark           int default 0                 "提交标志"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  unique BlKindNo, BlNo
  index BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC007  transfer bills with their names, cost and states
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(30)                      "公司"
  ComNm               text(100)                     "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "业务员"
  EmpNm               text(50)                      "业务员名称"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  BlTypeNo            text(20)                      "单据类别"
  InAffirmDt          datetime                      "调入确认日期"
  InAffirmManNo       text(20)                      "调入确认人"
  InAffirmManName     text(50)                      "调入确认人名称"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  OutDepotNo          text(20)                      "调出仓库"
  OutDepotName        text(100)                     "调出仓库名称"
  InDepotNo           text(20)                      "调入仓库"
  InDepotName         text(100)                     "调入仓库名称"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  Memo                text(500)                     "备注"
  MemoPage            text(500)                     "备注页"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  ShiftToBlKindNo     text(30)                      "转入种类"
  ShiftToBlKindName   text(100)                     "转入种类名称"
  ShiftToBlNo         text(30)                      "转入单号"
  PutInMark           int                           "提交标志"
  PutInMarkNm         text(20)                      "提交状态"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  MovCost             money                         "调拨成本合计"
  InDepotStateNo      int                           "入库状态号"
  InDepotStateNm      text(20)                      "入库状态"
  OutDepotStateNo     int                           "出库状态号"
  OutDepotStateNm     text(20)                      "出库状态"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateNm      text(20)                      "审批状态"
  as
    SELECT B.ID, B.BlKindNo, BK.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo,
           E.EmpNm, B.RecManNo, R.EmpNm AS RecManName, B.BlTypeNo, B.InAffirmDt, B.InAffirmManNo, A.EmpNm AS InAffirmManName,
           B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           B.OutDepotNo, OP.DepotName AS OutDepotName, B.InDepotNo, IP.DepotName AS InDepotName, B.Batch, B.NetPNo, B.Memo,
           B.Memo AS MemoPage, B.OperationTypeNo, O.OperationTypeName, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName,
           B.ShiftToBlNo, B.PutInMark,
           CASE WHEN B.PutInMark = 1 THEN '未提交' WHEN B.PutInMark = 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           B.PutInManNo, B.PutInDt, COALESCE(L.MovCost, 0) AS MovCost,
           CASE WHEN COALESCE(L.InNum, 0) <= 0 THEN 2 WHEN L.InNum < L.Num THEN 1 ELSE 0 END AS InDepotStateNo,
           CASE WHEN COALESCE(L.InNum, 0) <= 0 THEN '未入库' WHEN L.InNum < L.Num THEN '部分入库'
                ELSE '全部入库' END AS InDepotStateNm,
           CASE WHEN COALESCE(L.OutNum, 0) <= 0 THEN 2 WHEN L.OutNum < L.Num THEN 1 ELSE 0 END AS OutDepotStateNo,
           CASE WHEN COALESCE(L.OutNum, 0) <= 0 THEN '未出库' WHEN L.OutNum < L.Num THEN '部分出库'
                ELSE '全部出库' END AS OutDepotStateNm,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('REA', 'END') THEN '已审批' ELSE '未审批' END AS ExamineStateNm
    FROM TBC007 B
    LEFT OUTER JOIN (SELECT T.BlKindNo, T.BlNo, SUM(T.Num) AS Num, SUM(COALESCE(T.MovCost, 0)) AS MovCost,
                            SUM(CASE WHEN COALESCE(R.RKNum, 0) > COALESCE(T.AddupInStNum, 0) THEN R.RKNum
                                     ELSE COALESCE(T.AddupInStNum, 0) END) AS InNum,
                            SUM(CASE WHEN COALESCE(C.CKNum, 0) > COALESCE(T.AddupOutNum, 0) THEN C.CKNum
                                     ELSE COALESCE(T.AddupOutNum, 0) END) AS OutNum
                     FROM TBC008 T
                     LEFT OUTER JOIN (SELECT ShiftToBN, ShiftToBlRowMark, SUM(COALESCE(Num, 0)) AS RKNum FROM TBC014
                                      WHERE ShiftToBlKindNo = 'TBC007' GROUP BY ShiftToBN, ShiftToBlRowMark) R
                       ON R.ShiftToBN = T.BlNo AND R.ShiftToBlRowMark = T.RowMark
                     LEFT OUTER JOIN (SELECT ShiftToBN, ShiftToBlRowMark, SUM(COALESCE(Num, 0)) AS CKNum FROM TBC016
                                      WHERE ShiftToBlKindNo = 'TBC007' GROUP BY ShiftToBN, ShiftToBlRowMark) C
                       ON C.ShiftToBN = T.BlNo AND C.ShiftToBlRowMark = T.RowMark
                     GROUP BY T.BlKindNo, T.BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.InAffirmManNo
    LEFT OUTER JOIN TAF062 OP ON OP.DepotNo = B.OutDepotNo
    LEFT OUTER JOIN TAF062 IP ON IP.DepotNo = B.InDepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS030 BK ON BK.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo

view VBC007_01  what a transfer brings into its in-depot, per product, at the cost its out-leg took, on the day it arrived
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  InDepotNo           text(20)
  BlProcStateNo       text(10)
  PrdWithinNo         text(30)
  Num                 decimal(18,4)
  Cost                money
  OperationDt         datetime
  as
    SELECT 'TBC007_1' AS BlKindNo, B.BlNo, B.ComNo, B.InDepotNo, B.BlProcStateNo, L.PrdWithinNo, L.Num,
           -COALESCE(X.Cost, 0) AS Cost, COALESCE(B.InAffirmDt, B.OperationDt) AS OperationDt
    FROM TBC007 B
    JOIN (SELECT BlKindNo, BlNo, PrdWithinNo, SUM(Num) AS Num FROM TBC008 GROUP BY BlKindNo, BlNo, PrdWithinNo) L
      ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlNo, DepotNo, PrdWithinNo, SUM(Cost) AS Cost FROM StockLedger WHERE BlKindNo = 'TBC007'
                     GROUP BY BlNo, DepotNo, PrdWithinNo) X
      ON X.BlNo = B.BlNo AND X.DepotNo = B.OutDepotNo AND X.PrdWithinNo = L.PrdWithinNo
    WHERE B.BlKindNo = 'TBC007'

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
  OutMovCost          float         "调出成本"
  InMovCost           float         "调入成本"
  AddupInStNum        float         "已入库数量"
  AddupOutNum         float         "已出库数量"
  Memo                text(500)     "备注"
  ZTNum               float         "在途数量"
  ZTMovCost           float         "在途成本"
  CBDJ                float         "成本单价"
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
)" + OtherProgramViews("TBC007");
    // The pointer stays valid until the static string is destroyed at program end. The caller does
    // not own it.
    return text.c_str();
}

} // namespace orvia::schema::account
