#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales bills: deliveries ("TBC003"), returns ("TBC003_2"), linked sales
// ("TBC003_3"), service income bills ("TBC003_4") and inter-company returns
// ("TBC003_5"). A bill made from a sales order names it by ShiftToBlKindNo
// 'TBB001' and ShiftToBN; a return names its delivery the same way.
const char* TBC003()
{
    return R"(
table TBC003  sales bills
  writer 1612/204 taking a customer off credit control moves its deliveries that wait for the credit examination on
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  DepotNo             text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  ContractNo          text(50)
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  RecManNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  InvVerifyNo         text(30)
  LimitPrcExamineMark int default 0
  Memo                text(500)
  unique BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBN
  index CAUnitNo

view VBC003  sales bills with their names and amounts
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  DepotNo             text(20)
  DepotName           text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  ContractNo          text(50)
  ShiftToBlKindNo     text(20)
  ShiftToBlKindName   text(50)
  ShiftToBN           text(30)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  InvVerifyNo         text(30)
  TxSum               money
  UnTxSum             money
  Tax                 money
  Memo                text(500)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo,
           E.EmpNm, B.DepotNo, W.DepotName, B.SquareManTypeNo,
           CASE B.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END AS SquareManTypeName,
           B.CAUnitNo, U.CAUnitNm, B.ContractNo, B.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, B.ShiftToBN,
           B.RecManNo, R.EmpNm AS RecManName, B.BlProcStateNo, P.BlProcStateName, B.BlActStateNo, B.OperationTypeNo,
           B.InvVerifyNo, ISNULL(L.TxSum, 0) AS TxSum, ISNULL(L.UnTxSum, 0) AS UnTxSum, ISNULL(L.Tax, 0) AS Tax, B.Memo
    FROM TBC003 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN (
      SELECT X.BlKindNo, X.BlNo, SUM(X.TxSum) AS TxSum, SUM(X.UnTxSum) AS UnTxSum, SUM(X.Tax) AS Tax
      FROM (SELECT BlKindNo, BlNo, TxSum, UnTxSum, Tax FROM TBC004
            UNION ALL
            SELECT BlKindNo, BlNo, TxSum, UnTxSum, Tax FROM TBC027) X
      GROUP BY X.BlKindNo, X.BlNo
    ) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
)";
}

} // namespace orvia::schema::account
