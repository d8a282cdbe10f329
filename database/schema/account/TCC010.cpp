#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC010()
{
    return R"(
table TCC010  receivables and payables pool
  writer 2980 a cash receipt marks the entries it settles, and releases them
  writer 2981 a bank receipt marks the entries it settles, and releases them
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  MoneyVerifyNo       text(30)
  EnterTime           datetime
  ChangeTime          datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  GathPayTypeNo       text(20)
  OperationDt         datetime
  Orientation         int
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)
  AdjustBN            text(40)
  PayMark             bit default 1
  index BlKindNo, BlNo
  index SquareManTypeNo, SquareManNo
  index MoneyVerifyNo

view VCC010  pool entries with the names of their kinds and parties and the department, employee and contract of their sales bill
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  AdjustBN            text(40)
  MoneyVerifyNo       text(30)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManName       text(500)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OperationDt         datetime
  Orientation         int
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ContractNo          text(50)
  Memo                text(500)
  as
    SELECT P.ID, P.BlKindNo, K.BlKindName, P.BlNo, P.CANo, P.PayBN, P.AdjustBN, P.MoneyVerifyNo, P.ComNo, P.SquareManTypeNo, P.SquareManNo,
           COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, P.GathPayTypeNo, T.GathPayKindName AS GathPayTypeName, P.OperationDt,
           P.Orientation, P.Sum, P.NoVerifySum, B.DeptNo, D.DeptNm, B.EmpNo AS OperationEmpNo, E.EmpNm AS OperationEmpNm, B.ContractNo, B.Memo
    FROM TCC010 P
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo
    LEFT OUTER JOIN TBC003 B ON B.BlKindNo = P.BlKindNo AND B.BlNo = P.BlNo
    LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo
    LEFT OUTER JOIN TAF022 G ON P.SquareManTypeNo = 'GS' AND G.ComNo = P.SquareManNo
    LEFT OUTER JOIN TAS025 T ON T.GathPayKindNo = P.GathPayTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
)";
}

} // namespace orvia::schema::account
