#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA022()
{
    return R"(
table TBA022  purchase rebate promises: what a supplier has promised to pay back
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) not null
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationTypeNo     text(20)
  OperationDt         datetime
  RecManNo            text(20)
  RecDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  RtnVerifyNo         int
  unique BlNo
  index ComNo, CAUnitNo

view VBA022  the rebate promises with their names, states and promised sum
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationDt         datetime
  RecManNo            text(20)
  RecManName          text(50)
  RecDt               datetime
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  RtnVerifyNo         int
  RtnAcceptanceSum    money
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.ComNo, C.ComNm, P.CAUnitNo, U.CAUnitNm, P.OperationTypeNo, O.OperationTypeName, P.OperationDt,
           P.RecManNo, R.EmpNm AS RecManName, P.RecDt, P.BlProcStateNo, S.BlProcStateName, P.BlActStateNo,
           CASE WHEN P.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, P.Memo, P.RtnVerifyNo,
           COALESCE((SELECT SUM(L.RtnAcceptanceSum) FROM TBA023 L WHERE L.BlNo = P.BlNo), 0) AS RtnAcceptanceSum
    FROM TBA022 P
    LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.CAUnitNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = P.OperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = P.BlProcStateNo
)";
}

} // namespace orvia::schema::account
