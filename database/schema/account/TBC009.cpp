#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Goods lent to a customer ("TBC009"), lent inside the group ("TBC009_3"),
// lent to a partner company ("TBC009_5"), and the paper bills that take them
// back when a delivery or requisition sells them ("TBC009_2" for the outside
// lend-outs, "TBC009_4" for the internal ones): one pair of tables, the kind
// telling them apart.
const char* TBC009()
{
    return R"(
table TBC009  lend-outs and their lend-returns (BlKindNo TBC009, TBC009_2, TBC009_3, TBC009_4, TBC009_5)
  writer 2460 a delivery of lent goods writes its lend-return
  writer 2920 a requisition of lent goods writes its lend-return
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
  OriginOrderKindNo   text(30)
  OriginOrderNo       text(30)
  Memo                text(500)
  OperationTypeNo     text(20)
  PutInMark           int default 0
  PutInManNo          text(20)
  PutInDt             datetime
  unique BlKindNo, BlNo
  index CAUnitNo
  index ShiftToBlKindNo, ShiftToBN

view VBC009  lend-outs and lend-returns with their names, totals and states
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
  OriginOrderKindNo   text(30)
  OriginOrderNo       text(30)
  Memo                text(500)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  PutInMark           int
  PutInMarkNm         text(20)
  PutInManNo          text(20)
  PutInDt             datetime
  TxSum               money
  UnTxSum             money
  Tax                 money
  Num                 decimal(18,4)
  TurnNum             decimal(18,4)
  OpenNum             decimal(18,4)
  OutDepotStateNo     int
  OutDepotStateNm     text(20)
  TurnStateNo         int
  TurnStateNm         text(20)
  ExamineStateNo      int
  ExamineStateNm      text(20)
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
           CASE WHEN B.BlProcStateNo = 'REA' THEN '已审批' ELSE '未审批' END AS ExamineStateNm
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
)";
}

} // namespace orvia::schema::account
