/*
 * Holds the declaration of the lend-out bills and of the views that read them. VBC009 is the base:
 * it adds names, totals and states to each bill, and the linked views VBC009_03 and VBC009_04 and
 * the line view VBC009_01 take their bill data from it. VBC009_07 and VBC009_06 go past it and
 * gather records of several modules under a project number. The goods lines are in TBC010, and the
 * links from return lines to the lines they take back are read from TBC039. Since the text is one
 * constant, the function has nothing to build or keep.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Goods lent to a customer ("TBC009"), lent inside the group ("TBC009_3"),
// lent to a partner company ("TBC009_5"), and the paper bills that take them
// back when a delivery or requisition sells them ("TBC009_2" for the outside
// lend-outs, "TBC009_4" for the internal ones): one pair of tables, the kind
// telling them apart.
// VBC009_07 and VBC009_06: what the bills of other modules moved for a
// project or service demand (the number they carry as Batch or ProjNo): per
// product the quantities lent out, returned, lent net, requisitioned and sold
// (returns taking back), and per record the tax-free sums of service income
// and sales, the cost of the requisitions, the expenses claimed and what is
// left of them (the actual gross profit).
const char* TBC009()
{
    // A bill number is unique only together with its kind, as the table's unique key says. Joins
    // between bills and lines therefore compare both BlKindNo and BlNo; matched on the number
    // alone, a lend-out could pick up the lines of a return that has the same number.
    return R"(
table TBC009  lend-outs and their lend-returns (BlKindNo TBC009, TBC009_2, TBC009_3, TBC009_4, TBC009_5, TBC009_6)
  writer 2460 a delivery of lent goods writes its lend-return
  writer 2920 a requisition of lent goods writes its lend-return
  writer 2905 a linked sale of borrowed goods writes its linked lend-return
  ID                  identity                      "序号"
  BlKindNo            text(30) not null             "单据类型"
  BlNo                text(30) not null             "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(20)                      "公司"
  DeptNo              text(20)                      "部门"
  EmpNo               text(20)                      "业务员"
  SquareManTypeNo     text(10)                      "结算对象类型"
  CAUnitNo            text(20)                      "借出对象"
  RecManNo            text(20)                      "制单人"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlActStateNo        text(10)                      "活动状态"
  DepotNo             text(20)                      "仓库"
  ContractNo          text(50)                      "合同号"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBN           text(30)                      "来源单号"
  OriginOrderKindNo   text(30)                      "原始订单类型"
  OriginOrderNo       text(30)                      "原始订单号"
  Memo                text(500)                     "备注"
  OperationTypeNo     text(20)                      "业务类型"
  PutInMark           int default 0                 "提交标志"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  unique BlKindNo, BlNo
  index CAUnitNo
  index ShiftToBlKindNo, ShiftToBN

view VBC009  lend-outs and lend-returns with their names, totals and states
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(20)                      "公司"
  ComNm               text(50)                      "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "业务员"
  EmpNm               text(50)                      "业务员名称"
  SquareManTypeNo     text(10)                      "结算对象类型"
  SquareManTypeName   text(20)                      "结算对象类型名称"
  CAUnitNo            text(20)                      "借出对象"
  CAUnitNm            text(500)                     "借出对象名称"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  ContractNo          text(50)                      "合同号"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBlKindName   text(100)                     "来源单据名称"
  ShiftToBN           text(30)                      "来源单号"
  OriginOrderKindNo   text(30)                      "原始订单类型"
  OriginOrderNo       text(30)                      "原始订单号"
  Memo                text(500)                     "备注"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  PutInMark           int                           "提交标志"
  PutInMarkNm         text(20)                      "提交状态"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  TxSum               money                         "金额合计"
  UnTxSum             money                         "未税金额合计"
  Tax                 money                         "税额合计"
  Num                 decimal(18,4)                 "数量合计"
  TurnNum             decimal(18,4)                 "转出数量"
  OpenNum             decimal(18,4)                 "未还数量"
  OutDepotStateNo     int                           "出库状态号"
  OutDepotStateNm     text(20)                      "出库状态"
  TurnStateNo         int                           "转出状态号"
  TurnStateNm         text(20)                      "转出状态"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateNm      text(20)                      "审批状态"
  ReturnBackStateNo   int                           "还入状态号"
  ReturnBackStateNm   text(20)                      "还入状态"
  InDepotStateNo      int                           "入库状态号"
  InDepotStateNm      text(20)                      "入库状态"
  EligibileStateNo    int                           "检验状态号"
  EligibileStateNm    text(20)                      "检验状态"
  MemoPage            text(500)                     "备注页"
  as
    SELECT B.ID, B.BlKindNo, BK.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo,
           E.EmpNm, B.SquareManTypeNo,
           CASE B.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END
             AS SquareManTypeName,
           B.CAUnitNo, U.CAUnitNm, B.RecManNo, R.EmpNm AS RecManName, B.BlTypeNo, B.BlProcStateNo, S.BlProcStateName,
           B.BlActStateNo, CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           B.DepotNo, P.DepotName, B.ContractNo, B.Batch, B.NetPNo, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName,
           B.ShiftToBN, B.OriginOrderKindNo, B.OriginOrderNo, B.Memo, B.OperationTypeNo, O.OperationTypeName, B.PutInMark,
           CASE WHEN B.PutInMark = 1 THEN '未提交' WHEN B.PutInMark = 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           B.PutInManNo, B.PutInDt, ISNULL(L.TxSum, 0) AS TxSum, ISNULL(L.UnTxSum, 0) AS UnTxSum, ISNULL(L.Tax, 0) AS Tax,
           ISNULL(L.Num, 0) AS Num, ISNULL(L.TurnNum, 0) AS TurnNum, ISNULL(L.Num, 0) - ISNULL(L.TurnNum, 0) AS OpenNum,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN 2 WHEN L.MovedNum < L.Num THEN 1 ELSE 0 END AS OutDepotStateNo,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN '未出库' WHEN L.MovedNum < L.Num THEN '部分出库'
                ELSE '全部出库' END AS OutDepotStateNm,
           CASE WHEN ISNULL(L.TurnNum, 0) <= 0 THEN 2 WHEN L.TurnNum < L.Num THEN 1 ELSE 0 END AS TurnStateNo,
           CASE WHEN ISNULL(L.TurnNum, 0) <= 0 THEN '未转出' WHEN L.TurnNum < L.Num THEN '部分转出'
                ELSE '全部转出' END AS TurnStateNm,
           CASE WHEN B.BlProcStateNo = 'REA' THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo = 'REA' THEN '已审批' ELSE '未审批' END AS ExamineStateNm,
           CASE WHEN ISNULL(L.TurnNum, 0) <= 0 THEN 2 WHEN L.TurnNum < L.Num THEN 1 ELSE 0 END AS ReturnBackStateNo,
           CASE WHEN ISNULL(L.TurnNum, 0) <= 0 THEN '未还入' WHEN L.TurnNum < L.Num THEN '部分还入'
                ELSE '全部还入' END AS ReturnBackStateNm,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN 2 WHEN L.MovedNum < L.Num THEN 1 ELSE 0 END AS InDepotStateNo,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN '未入库' WHEN L.MovedNum < L.Num THEN '部分入库'
                ELSE '全部入库' END AS InDepotStateNm,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN 2 WHEN L.MovedNum < L.Num THEN 1 ELSE 0 END AS EligibileStateNo,
           CASE WHEN ISNULL(L.MovedNum, 0) <= 0 THEN '未检验' WHEN L.MovedNum < L.Num THEN '部分检验'
                ELSE '全部检验' END AS EligibileStateNm,
           B.Memo AS MemoPage
    FROM TBC009 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax,
                            SUM(Num) AS Num, SUM(ISNULL(AddupOutInNum, 0)) AS MovedNum,
                            SUM(ISNULL(AddupTurnNum, 0)) AS TurnNum
                     FROM TBC010 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAS030 BK ON BK.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo

view VBC009_03  the linked lend-outs with their mirror borrow-ins' depot and number
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(20)                      "公司"
  ComNm               text(50)                      "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "业务员"
  EmpNm               text(50)                      "业务员名称"
  SquareManTypeNo     text(10)                      "结算对象类型"
  SquareManTypeName   text(20)                      "结算对象类型名称"
  CAUnitNo            text(20)                      "借出对象"
  CAUnitNm            text(500)                     "借出对象名称"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  ContractNo          text(50)                      "合同号"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBlKindName   text(100)                     "来源单据名称"
  ShiftToBN           text(30)                      "来源单号"
  OriginOrderKindNo   text(30)                      "原始订单类型"
  OriginOrderNo       text(30)                      "原始订单号"
  Memo                text(500)                     "备注"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  PutInMark           int                           "提交标志"
  PutInMarkNm         text(20)                      "提交状态"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  TxSum               money                         "金额合计"
  UnTxSum             money                         "未税金额合计"
  Tax                 money                         "税额合计"
  Num                 decimal(18,4)                 "数量合计"
  TurnNum             decimal(18,4)                 "转出数量"
  OpenNum             decimal(18,4)                 "未还数量"
  OutDepotStateNo     int                           "出库状态号"
  OutDepotStateNm     text(20)                      "出库状态"
  TurnStateNo         int                           "转出状态号"
  TurnStateNm         text(20)                      "转出状态"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateNm      text(20)                      "审批状态"
  ReturnBackStateNo   int                           "还入状态号"
  ReturnBackStateNm   text(20)                      "还入状态"
  InDepotStateNo      int                           "入库状态号"
  InDepotStateNm      text(20)                      "入库状态"
  EligibileStateNo    int                           "检验状态号"
  EligibileStateNm    text(20)                      "检验状态"
  MemoPage            text(500)                     "备注页"
  InDepotNo           text(20)                      "借入仓库"
  InDepotName         text(100)                     "借入仓库名称"
  InBlNo              text(30)                      "关联借入单号"
  InComNm             text(50)                      "借入公司名称"
  as
    SELECT V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.DeptNo, V.DeptNm, V.EmpNo,
           V.EmpNm, V.SquareManTypeNo, V.SquareManTypeName, V.CAUnitNo, V.CAUnitNm, V.RecManNo, V.RecManName,
           V.BlTypeNo, V.BlProcStateNo, V.BlProcStateName, V.BlActStateNo, V.BlActStateName, V.DepotNo, V.DepotName,
           V.ContractNo, V.Batch, V.NetPNo, V.ShiftToBlKindNo, V.ShiftToBlKindName, V.ShiftToBN, V.OriginOrderKindNo,
           V.OriginOrderNo, V.Memo, V.OperationTypeNo, V.OperationTypeName, V.PutInMark, V.PutInMarkNm, V.PutInManNo,
           V.PutInDt, V.TxSum, V.UnTxSum, V.Tax, V.Num, V.TurnNum, V.OpenNum, V.OutDepotStateNo, V.OutDepotStateNm,
           V.TurnStateNo, V.TurnStateNm, V.ExamineStateNo, V.ExamineStateNm, V.ReturnBackStateNo, V.ReturnBackStateNm,
           V.InDepotStateNo, V.InDepotStateNm, V.EligibileStateNo, V.EligibileStateNm, V.MemoPage,
           P.DepotNo AS InDepotNo, DP.DepotName AS InDepotName, P.BlNo AS InBlNo, IC.ComNm AS InComNm
    FROM VBC009 V
    LEFT OUTER JOIN TBC005 P ON P.BlKindNo = 'TBC005_3' AND P.ShiftToBlKindNo = V.BlKindNo AND P.ShiftToBN = V.BlNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = P.DepotNo
    LEFT OUTER JOIN TAF022 IC ON IC.ComNo = V.CAUnitNo
    WHERE V.BlKindNo = 'TBC009_5'

view VBC009_04  the returns of linked lend-outs
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据类型名称"
  BlNo                text(30)                      "单据号码"
  OperationDt         datetime                      "业务日期"
  BlDt                datetime                      "制单日期"
  ComNo               text(20)                      "公司"
  ComNm               text(50)                      "公司名称"
  DeptNo              text(20)                      "部门"
  DeptNm              text(100)                     "部门名称"
  EmpNo               text(20)                      "业务员"
  EmpNm               text(50)                      "业务员名称"
  SquareManTypeNo     text(10)                      "结算对象类型"
  SquareManTypeName   text(20)                      "结算对象类型名称"
  CAUnitNo            text(20)                      "借出对象"
  CAUnitNm            text(500)                     "借出对象名称"
  RecManNo            text(20)                      "制单人"
  RecManName          text(50)                      "制单人名称"
  BlTypeNo            text(20)                      "单据类别"
  BlProcStateNo       text(10)                      "单据状态"
  BlProcStateName     text(50)                      "单据状态名称"
  BlActStateNo        text(10)                      "活动状态"
  BlActStateName      text(20)                      "活动状态名称"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  ContractNo          text(50)                      "合同号"
  Batch               text(50)                      "项目号"
  NetPNo              text(30)                      "网点"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBlKindName   text(100)                     "来源单据名称"
  ShiftToBN           text(30)                      "来源单号"
  OriginOrderKindNo   text(30)                      "原始订单类型"
  OriginOrderNo       text(30)                      "原始订单号"
  Memo                text(500)                     "备注"
  OperationTypeNo     text(20)                      "业务类型"
  OperationTypeName   text(50)                      "业务类型名称"
  PutInMark           int                           "提交标志"
  PutInMarkNm         text(20)                      "提交状态"
  PutInManNo          text(20)                      "提交人"
  PutInDt             datetime                      "提交时间"
  TxSum               money                         "金额合计"
  UnTxSum             money                         "未税金额合计"
  Tax                 money                         "税额合计"
  Num                 decimal(18,4)                 "数量合计"
  TurnNum             decimal(18,4)                 "转出数量"
  OpenNum             decimal(18,4)                 "未还数量"
  OutDepotStateNo     int                           "出库状态号"
  OutDepotStateNm     text(20)                      "出库状态"
  TurnStateNo         int                           "转出状态号"
  TurnStateNm         text(20)                      "转出状态"
  ExamineStateNo      int                           "审批状态号"
  ExamineStateNm      text(20)                      "审批状态"
  ReturnBackStateNo   int                           "还入状态号"
  ReturnBackStateNm   text(20)                      "还入状态"
  InDepotStateNo      int                           "入库状态号"
  InDepotStateNm      text(20)                      "入库状态"
  EligibileStateNo    int                           "检验状态号"
  EligibileStateNm    text(20)                      "检验状态"
  MemoPage            text(500)                     "备注页"
  InDepotNo           text(20)                      "还出仓库"
  InDepotName         text(100)                     "还出仓库名称"
  GHBlNo              text(30)                      "关联还出单号"
  InComNm             text(50)                      "还出公司名称"
  as
    SELECT V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.DeptNo, V.DeptNm, V.EmpNo,
           V.EmpNm, V.SquareManTypeNo, V.SquareManTypeName, V.CAUnitNo, V.CAUnitNm, V.RecManNo, V.RecManName,
           V.BlTypeNo, V.BlProcStateNo, V.BlProcStateName, V.BlActStateNo, V.BlActStateName, V.DepotNo, V.DepotName,
           V.ContractNo, V.Batch, V.NetPNo, V.ShiftToBlKindNo, V.ShiftToBlKindName, V.ShiftToBN, V.OriginOrderKindNo,
           V.OriginOrderNo, V.Memo, V.OperationTypeNo, V.OperationTypeName, V.PutInMark, V.PutInMarkNm, V.PutInManNo,
           V.PutInDt, V.TxSum, V.UnTxSum, V.Tax, V.Num, V.TurnNum, V.OpenNum, V.OutDepotStateNo, V.OutDepotStateNm,
           V.TurnStateNo, V.TurnStateNm, V.ExamineStateNo, V.ExamineStateNm, V.ReturnBackStateNo, V.ReturnBackStateNm,
           V.InDepotStateNo, V.InDepotStateNm, V.EligibileStateNo, V.EligibileStateNm, V.MemoPage,
           P.DepotNo AS InDepotNo, DP.DepotName AS InDepotName, P.BlNo AS GHBlNo, IC.ComNm AS InComNm
    FROM VBC009 V
    LEFT OUTER JOIN TBC005 P ON P.BlKindNo = 'TBC005_4' AND P.ShiftToBlKindNo = V.BlKindNo AND P.ShiftToBN = V.BlNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = P.DepotNo
    LEFT OUTER JOIN TAF022 IC ON IC.ComNo = V.CAUnitNo
    WHERE V.BlKindNo = 'TBC009_6'

view VBC009_01  the lend-out and lend-return lines with their bills and products, what is returned and still out, and the days lent
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标识"
  OperationDt         datetime      "业务日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(20)      "结算人"
  CAUnitNm            text(500)     "结算人"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  Memo                text(500)     "备注"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(20)      "单位"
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
  TxSum               float         "金额"
  AddupTurnNum        float         "已还数量"
  NoReturnNum         float         "未还数量"
  BlnCost             float         "成本"
  ReturnCost          float         "已还成本"
  NoReturnCost        float         "未还成本"
  ReturnTxSum         float         "已还金额"
  NoReturnTxSum       float         "未还金额"
  HRDate              datetime      "还入日期"
  JCDays              int           "借出天数"
  as
    SELECT T.*,
           CASE WHEN COALESCE(T.NoReturnNum, 0) = 0 THEN DATEDIFF(day, T.OperationDt, T.HRDate) ELSE DATEDIFF(day, T.OperationDt, GETDATE()) END
             AS JCDays
    FROM (SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo,
                 M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.DepotNo, M.DepotName,
                 M.ContractNo, M.Batch, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, M.Memo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
                 L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
                 V.PrdCatenaName, CAST(L.Num AS FLOAT) AS Num, CAST(L.Price AS FLOAT) AS Price, CAST(L.TxSum AS FLOAT) AS TxSum,
                 CAST(COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS AddupTurnNum,
                 CAST(COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS NoReturnNum,
                 CAST(COALESCE(L.BlnCost, 0) AS FLOAT) AS BlnCost,
                 CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BlnCost, 0) * COALESCE(L.AddupTurnNum, 0) / L.Num END AS FLOAT)
                   AS ReturnCost,
                 CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BlnCost, 0) * (L.Num - COALESCE(L.AddupTurnNum, 0)) / L.Num END
                   AS FLOAT) AS NoReturnCost,
                 CAST(COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS ReturnTxSum,
                 CAST(COALESCE(L.TxSum, 0) - COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS NoReturnTxSum, R.HRDate
          FROM TBC010 L
          INNER JOIN VBC009 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
          LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
          LEFT OUTER JOIN (SELECT K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark, MAX(RM.OperationDt) AS HRDate
                           FROM TBC039 K
                           INNER JOIN TBC009 RM ON RM.BlKindNo = K.BlKindNo AND RM.BlNo = K.BlNo
                           WHERE RM.BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6') AND RM.BlProcStateNo <> 'MAK'
                           GROUP BY K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark) R
            ON R.ShiftToBlKindNo = L.BlKindNo AND R.ShiftToBlNo = L.BlNo AND R.ShiftToBlRowMark = L.RowMark) T

view VBC009_07  the quantities of each product that lending, requisitions and sales moved for a project
  ProjNo              text(50)
  PrdWithinNo         text(20)
  PrdNm               text(500)  "产品"
  TBC009_3            float  "内借数量"
  TBC009_4            float  "内借还入数量"
  TBC009              float  "内借净数量"
  TBC028              float  "领用数量"
  TBC003              float  "销售数量"
  as
    SELECT P.ProjNo, P.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(P.Lent) AS TBC009_3, SUM(P.Returned) AS TBC009_4,
           SUM(P.Lent - P.Returned) AS TBC009, SUM(P.Taken) AS TBC028, SUM(P.Sold) AS TBC003
    FROM (SELECT M.Batch AS ProjNo, L.PrdWithinNo, L.PrdNm,
                 CASE WHEN L.BlKindNo = 'TBC009_3' THEN L.Num ELSE 0 END AS Lent,
                 CASE WHEN L.BlKindNo = 'TBC009_4' THEN L.Num ELSE 0 END AS Returned, 0 AS Taken, 0 AS Sold
          FROM VBC010 L INNER JOIN TBC009 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo IN ('TBC009_3', 'TBC009_4')
          UNION ALL
          SELECT M.ProjNo, L.PrdWithinNo, L.PrdNm, 0, 0, CASE WHEN L.BlKindNo = 'TBC028' THEN L.Num ELSE -L.Num END, 0
          FROM VBC029 L INNER JOIN TBC028 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo IN ('TBC028', 'TBC028_1')
          UNION ALL
          SELECT M.Batch, L.PrdWithinNo, L.PrdNm, 0, 0, 0, CASE WHEN L.BlKindNo = 'TBC003' THEN L.Num ELSE -L.Num END
          FROM VBC004 L INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo IN ('TBC003', 'TBC003_2')) P
    WHERE P.ProjNo IS NOT NULL AND P.ProjNo <> ''
    GROUP BY P.ProjNo, P.PrdWithinNo

view VBC009_06  the money a project's service income, sales, requisitions and expense claims came to
  ProjNo              text(50)
  TBC003_4            money  "服务收入"
  TBC003              money  "销售收入"
  TBC028              money  "领用成本"
  TCA004              money  "报销费用"
  FactGrossPro        money  "实际毛利"
  as
    SELECT P.ProjNo, SUM(P.Income) AS TBC003_4, SUM(P.Sales) AS TBC003, SUM(P.Taken) AS TBC028, SUM(P.Expenses) AS TCA004,
           SUM(P.Income) + SUM(P.Sales) - SUM(P.Taken) - SUM(P.Expenses) AS FactGrossPro
    FROM (SELECT M.Batch AS ProjNo, L.UnTxSum AS Income, 0 AS Sales, 0 AS Taken, 0 AS Expenses
          FROM VBC027 L INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo = 'TBC003_4'
          UNION ALL
          SELECT M.Batch, 0, CASE WHEN L.BlKindNo = 'TBC003' THEN L.UnTxSum ELSE -L.UnTxSum END, 0, 0
          FROM VBC004 L INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo IN ('TBC003', 'TBC003_2')
          UNION ALL
          SELECT M.ProjNo, 0, 0, CASE WHEN L.BlKindNo = 'TBC028' THEN L.CostSum ELSE -L.CostSum END, 0
          FROM VBC029 L INNER JOIN TBC028 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE L.BlKindNo IN ('TBC028', 'TBC028_1')
          UNION ALL
          SELECT C.ProjNo, 0, 0, 0, C.ExpenseSum FROM VCA004 C) P
    WHERE P.ProjNo IS NOT NULL AND P.ProjNo <> ''
    GROUP BY P.ProjNo
)";
}

} // namespace orvia::schema::account
