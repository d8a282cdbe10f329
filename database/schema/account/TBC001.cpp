#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC001()
{
    return R"(
table TBC001  purchase receipts: the least that purchase orders and invoices read of them
  owner 2201
  ID                  identity
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  OperationDt         datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  CAUnitNo            text(20)
  DepotNo             text(20)
  RecManNo            text(20)
  OperationTypeNo     text(20)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  InvVerifyNo         int
  Memo                text(500)
  unique BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC001  purchase receipts with the names the bill relations show
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNm              text(100)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  SquareManTypeName   text(20)
  ContractNo          text(50)
  Batch               text(50)
  DepotName           text(100)
  ShiftToBlKindNo     text(30)
  ShiftToBlKindName   text(100)
  ShiftToBN           text(30)
  OperationTypeName   text(50)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  InvVerifyNo         int
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.OperationDt, B.ComNo, C.ComNm, D.DeptNm, E.EmpNm, B.CAUnitNo, U.CAUnitNm,
           '往来单位' AS SquareManTypeName, CAST(NULL AS VARCHAR(50)) AS ContractNo, CAST(NULL AS VARCHAR(50)) AS Batch,
           P.DepotName, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName, B.ShiftToBN, O.OperationTypeName,
           R.EmpNm AS RecManName, B.BlProcStateNo, B.BlActStateNo, B.InvVerifyNo
    FROM TBC001 B
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
)";
}

} // namespace orvia::schema::account
