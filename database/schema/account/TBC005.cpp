/*
 * Returns a fixed schema text for borrowed goods: the bill header table, a header view and a line
 * view built on top of that header view. The header view sums the lines in TBC006 per bill and
 * turns those sums into state numbers and their texts. The line view takes names and header fields
 * from it, then works out per line what has been given back and what is still held. A change to a
 * column of VBC005 can therefore break VBC005_01 as well.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Goods a supplier lends (TBC005) and their way back to him (TBC005_2): one
// pair of tables, the kind telling them apart. A return keeps one line per
// product; which borrow-in lines it gives back, and how much of each, is held
// in TBC039.
const char* TBC005()
{
    // A string literal lives as long as the program, so it can be returned directly without a
    // static string. The blanks before the quoted labels in VBC005_01 are needed: a type's closing
    // bracket directly followed by a double quote would end the raw literal in the middle of the
    // text. The unique key on BlKindNo and BlNo lets the joins by that pair find at most one
    // header for a line, so neither rows nor sums are multiplied.
    return R"(
table TBC005  borrow-ins and the returns of borrowed goods (BlKindNo TBC005, TBC005_2)
  owner 2221
  writer 2905 a linked sale of borrowed goods writes the borrower's return-out and counts what it sold on the borrow-in lines
  ID                  identity
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  RecManNo            text(20)
  BlTypeNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  DepotNo             text(20)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  Memo                text(500)
  OperationTypeNo     text(20)
  PutInMark           int default 0
  PutInManNo          text(20)
  PutInDt             datetime
  unique BlKindNo, BlNo
  index OperationDt

view VBC005  borrow-ins and their returns with names, totals and the states the list shows
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  RecManNo            text(20)
  RecManName          text(50)
  BlTypeNo            text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  DepotNo             text(20)
  DepotName           text(100)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBlKindName   text(100)
  ShiftToBN           text(30)
  Memo                text(500)
  MemoPage            text(500)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  PutInMark           int
  PutInMarkNm         text(20)
  PutInManNo          text(20)
  PutInDt             datetime
  TxSum               money
  UnTxSum             money
  Tax                 money
  InDepotStateNo      int
  InDepotStateNm      text(20)
  OutDepotStateNo     int
  OutDepotStateNm     text(20)
  ReturnOutStateNo    int
  ReturnOutStateNm    text(20)
  ExamineStateNo      int
  ExamineStateNm      text(20)
  as
    SELECT B.ID, B.BlKindNo, BK.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo,
           E.EmpNm, B.SquareManTypeNo, '往来单位' AS SquareManTypeName, B.CAUnitNo, U.CAUnitNm, B.RecManNo,
           R.EmpNm AS RecManName, B.BlTypeNo, B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, B.DepotNo, P.DepotName,
           B.ContractNo, B.Batch, B.NetPNo, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName, B.ShiftToBN, B.Memo,
           B.Memo AS MemoPage, B.OperationTypeNo, O.OperationTypeName, B.PutInMark,
           CASE WHEN B.PutInMark = 1 THEN '未提交' WHEN B.PutInMark = 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           B.PutInManNo, B.PutInDt, L.TxSum, L.UnTxSum, L.Tax,
           CASE WHEN COALESCE(L.MovedNum, 0) <= 0 THEN 2 WHEN L.MovedNum < L.Num THEN 1 ELSE 0 END AS InDepotStateNo,
           CASE WHEN COALESCE(L.MovedNum, 0) <= 0 THEN '未入库' WHEN L.MovedNum < L.Num THEN '部分入库'
                ELSE '全部入库' END AS InDepotStateNm,
           CASE WHEN COALESCE(L.MovedNum, 0) <= 0 THEN 2 WHEN L.MovedNum < L.Num THEN 1 ELSE 0 END AS OutDepotStateNo,
           CASE WHEN COALESCE(L.MovedNum, 0) <= 0 THEN '未出库' WHEN L.MovedNum < L.Num THEN '部分出库'
                ELSE '全部出库' END AS OutDepotStateNm,
           CASE WHEN COALESCE(L.TurnNum, 0) <= 0 THEN 2 WHEN L.TurnNum < L.Num THEN 1 ELSE 0 END AS ReturnOutStateNo,
           CASE WHEN COALESCE(L.TurnNum, 0) <= 0 THEN '未还出' WHEN L.TurnNum < L.Num THEN '部分还出'
                ELSE '全部还出' END AS ReturnOutStateNm,
           CASE WHEN B.BlProcStateNo = 'REA' THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo = 'REA' THEN '已审批' ELSE '未审批' END AS ExamineStateNm
    FROM TBC005 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax,
                            SUM(Num) AS Num, SUM(COALESCE(AddupOutInNum, 0)) AS MovedNum,
                            SUM(COALESCE(AddupTurnNum, 0)) AS TurnNum
                     FROM TBC006 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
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

view VBC005_01  the borrow-in lines with their bills and products, what of each is given back and what is still held
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(100)     "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标识"
  OperationDt         datetime      "业务日期"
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
  UnTurnNum           float         "未还数量"
  BorrowCost          float         "借入成本"
  ReturnCost          float         "已还成本"
  NOReturnCost        float         "未还成本"
  ReturnTxSum         float         "已还金额"
  NoReturnTxSum       float         "未还金额"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo,
           M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.DepotNo, M.DepotName,
           M.ContractNo, M.Batch, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, M.Memo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, CAST(L.Num AS FLOAT) AS Num, CAST(L.Price AS FLOAT) AS Price, CAST(L.TxSum AS FLOAT) AS TxSum,
           CAST(COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS AddupTurnNum,
           CAST(COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) AS FLOAT) AS UnTurnNum,
           CAST(COALESCE(L.BorrowCost, 0) AS FLOAT) AS BorrowCost,
           CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BorrowCost, 0) * COALESCE(L.AddupTurnNum, 0) / L.Num END AS FLOAT)
             AS ReturnCost,
           CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.BorrowCost, 0) * (L.Num - COALESCE(L.AddupTurnNum, 0)) / L.Num END
             AS FLOAT) AS NOReturnCost,
           CAST(COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS ReturnTxSum,
           CAST(COALESCE(L.TxSum, 0) - COALESCE(L.AddupTurnTxSum, 0) AS FLOAT) AS NoReturnTxSum
    FROM TBC006 L
    INNER JOIN VBC005 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    WHERE M.BlKindNo IN ('TBC005', 'TBC005_3')

)";
}

} // namespace orvia::schema::account
