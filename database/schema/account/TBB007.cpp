#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales rebate bills: the rebates the company granted a customer, with
// an optional contract number.
const char* TBB007()
{
    return R"(
table TBB007  sales rebate bills: the rebates the company granted a customer
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  CAUnitNo            text(20)
  RecManNo            text(20)
  Memo                text(500)
  ContractNo          text(50)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  unique BlNo
  index OperationDt
  index ComNo, CAUnitNo

view VBB007  the sales rebate bills with names, approval state and the sum of their rebates
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  ContractNo          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  CheckStateName      text(20)
  RtnSum              money
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OperationDt, M.BlDt, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, M.RecManNo,
           R.EmpNm AS RecManName, M.Memo, M.ContractNo, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN '未审批' ELSE '已审批' END AS CheckStateName,
           COALESCE(T.RtnSum, 0) AS RtnSum
    FROM TBB007 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(RtnSum) AS RtnSum FROM TBB008 GROUP BY BlNo) T ON T.BlNo = M.BlNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo

)";
}

} // namespace orvia::schema::account
