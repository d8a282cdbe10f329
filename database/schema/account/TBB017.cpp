#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The profit transfers: an amount settled inside the group from a transfer-out
// party to a transfer-in party (company, department, employee), each booking it
// as expense (1) or profit (2), under an internal settlement kind.
const char* TBB017()
{
    return R"(
table TBB017  profit transfers
  ID                  identity
  BlNo                text(20)
  SquareKindNo        text(20)
  AscrpYearMonth      datetime
  ExComNo             text(20)
  MovOutDeptNo        text(20)
  MovOutEmpNo         text(20)
  ExType              int
  ProfitMovSum        decimal(19,4)
  ImComNo             text(20)
  MovInDeptNo         text(20)
  MovInEmpNo          text(20)
  ImType              int
  MovCause            text(500)
  RecDt               datetime
  RecManNo            text(20)
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  unique BlNo
  index SquareKindNo

view VBB017  profit transfers with the transfer-in amount, the month and the names
  ID                  int
  BlNo                text(20)
  SquareKindNo        text(20)
  SquareKindName      text(50)
  AscrpYearMonth      datetime
  YMonth              text(6)
  ExComNo             text(20)
  ExComName           text(100)
  MovOutDeptNo        text(20)
  MovOutDeptName      text(50)
  MovOutEmpNo         text(20)
  MovOutEmpName       text(50)
  ExType              int
  ExTypeNm            text(4)
  ProfitMovSum        decimal(19,4)
  ImComNo             text(20)
  ImComName           text(100)
  MovInDeptNo         text(20)
  MovInDeptName       text(50)
  MovInEmpNo          text(20)
  MovInEmpName        text(50)
  ImType              int
  ImTypeNm            text(4)
  ProfitMovSum2       decimal(19,4)
  MovCause            text(500)
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)
  BlKindNo            text(20)
  BlKindName          text(50)
  BlProcStateNo       text(20)
  BlProcStateName     text(20)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  as
    SELECT T.ID, T.BlNo, T.SquareKindNo, S.SquareKindName, T.AscrpYearMonth,
           CAST(YEAR(T.AscrpYearMonth) * 100 + MONTH(T.AscrpYearMonth) AS VARCHAR(6)) AS YMonth,
           T.ExComNo, OC.ComNm AS ExComName, T.MovOutDeptNo, OD.DeptNm AS MovOutDeptName, T.MovOutEmpNo, OE.EmpNm AS MovOutEmpName,
           T.ExType, CASE WHEN T.ExType = 2 THEN '利润' ELSE '费用' END AS ExTypeNm, T.ProfitMovSum,
           T.ImComNo, IC.ComNm AS ImComName, T.MovInDeptNo, IND.DeptNm AS MovInDeptName, T.MovInEmpNo, IE.EmpNm AS MovInEmpName,
           T.ImType, CASE WHEN T.ImType = 2 THEN '利润' ELSE '费用' END AS ImTypeNm,
           CASE WHEN T.ExType <> T.ImType THEN T.ProfitMovSum ELSE -T.ProfitMovSum END AS ProfitMovSum2,
           T.MovCause, T.RecDt, T.RecManNo, R.EmpNm AS RecManName, T.BlKindNo, K.BlKindName, T.BlProcStateNo, P.BlProcStateName,
           T.BlActStateNo, CASE WHEN T.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName
    FROM TBB017 T
    LEFT OUTER JOIN TAF305 S ON S.SquareKindNo = T.SquareKindNo
    LEFT OUTER JOIN TAF022 OC ON OC.ComNo = T.ExComNo
    LEFT OUTER JOIN TAF066 OD ON OD.DeptNo = T.MovOutDeptNo
    LEFT OUTER JOIN TAF074 OE ON OE.EmpNo = T.MovOutEmpNo
    LEFT OUTER JOIN TAF022 IC ON IC.ComNo = T.ImComNo
    LEFT OUTER JOIN TAF066 IND ON IND.DeptNo = T.MovInDeptNo
    LEFT OUTER JOIN TAF074 IE ON IE.EmpNo = T.MovInEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = T.RecManNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = T.BlKindNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = T.BlProcStateNo
)";
}

} // namespace orvia::schema::account
