/*
 * Returns the schema text of table TBB017 and two views that read it in different shapes. A
 * transfer is stored once, with both parties and one amount in the same row. VBB017 keeps that
 * shape and adds the names, the month as text and the signed transfer-in amount. VBB017_02 splits
 * each transfer into a row for the giving party and a row for the receiving one, so that a report
 * can filter or group by one set of company, department and employee columns. Both views work out
 * the transfer-in sign with the same CASE, which must stay alike in the two.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The profit transfers: an amount settled inside the group from a transfer-out
// party to a transfer-in party (company, department, employee), each booking it
// as expense (1) or profit (2), under an internal settlement kind.
const char* TBB017()
{
    // The transfer-in amount is positive when the two types differ and negative when they are
    // equal: 1000 from expense (1) to profit (2) gives 1000, from profit to profit -1000. A NULL
    // type makes the comparison unknown and so also gives the negative. Types other than 2 are
    // named as expense. YMonth is year * 100 + month, so March 2024 becomes 202403. In VBB017_02
    // that profit-to-profit transfer gives one row with OutMovSum 1000 and one with InMovSum
    // -1000, the other amount being 0. Its SELECTs are matched by position, so keep their columns
    // in one order; counting its rows counts each transfer twice.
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

view VBB017  profit transfers with the transfer-in amount, the month and the names, each party's columns together
  ID                  int
  BlNo                text(20)
  SquareKindName      text(50)
  AscrpYearMonth      datetime
  YMonth              text(6)  "年月"
  ExComName           text(100)  "调出公司"
  MovOutDeptName      text(50)  "调出部门"
  MovOutEmpName       text(50)  "调出员工"
  ExTypeNm            text(4)  "调出类型"
  ProfitMovSum        decimal(19,4)
  ImComName           text(100)  "调入公司"
  MovInDeptName       text(50)  "调入部门"
  MovInEmpName        text(50)  "调入员工"
  ImTypeNm            text(4)  "调入类型"
  ProfitMovSum2       decimal(19,4)
  MovCause            text(500)
  RecDt               datetime
  RecManName          text(50)
  BlKindName          text(50)
  BlProcStateName     text(20)
  BlActStateName      text(20)
  SquareKindNo        text(20)
  ExComNo             text(20)
  MovOutDeptNo        text(20)
  MovOutEmpNo         text(20)
  ExType              int
  ImComNo             text(20)
  MovInDeptNo         text(20)
  MovInEmpNo          text(20)
  ImType              int
  RecManNo            text(20)
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  as
    SELECT T.ID, T.BlNo, S.SquareKindName, T.AscrpYearMonth,
           CAST(YEAR(T.AscrpYearMonth) * 100 + MONTH(T.AscrpYearMonth) AS VARCHAR(6)) AS YMonth,
           OC.ComNm AS ExComName, OD.DeptNm AS MovOutDeptName, OE.EmpNm AS MovOutEmpName,
           CASE WHEN T.ExType = 2 THEN '利润' ELSE '费用' END AS ExTypeNm, T.ProfitMovSum,
           IC.ComNm AS ImComName, IND.DeptNm AS MovInDeptName, IE.EmpNm AS MovInEmpName,
           CASE WHEN T.ImType = 2 THEN '利润' ELSE '费用' END AS ImTypeNm,
           CASE WHEN T.ExType <> T.ImType THEN T.ProfitMovSum ELSE -T.ProfitMovSum END AS ProfitMovSum2,
           T.MovCause, T.RecDt, R.EmpNm AS RecManName, K.BlKindName, P.BlProcStateName,
           CASE WHEN T.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName,
           T.SquareKindNo, T.ExComNo, T.MovOutDeptNo, T.MovOutEmpNo, T.ExType, T.ImComNo, T.MovInDeptNo, T.MovInEmpNo, T.ImType,
           T.RecManNo, T.BlKindNo, T.BlProcStateNo, T.BlActStateNo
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

view VBB017_02  profit transfers as the report reads them: a row per party, what it gave out or took in
  BlNo                text(20)
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  AscrpYearMonth      datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(50)
  EmpNo               text(20)
  EmpName             text(50)
  InMovSum            decimal(19,4)
  OutMovSum           decimal(19,4)
  MovCause            text(500)
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)
  SquareKindNo        text(20)
  SquareKindName      text(50)
  as
    SELECT T.BlNo, T.BlKindNo, T.BlProcStateNo, T.AscrpYearMonth, T.ExComNo AS ComNo, C.ComNm, T.MovOutDeptNo AS DeptNo,
           D.DeptNm, T.MovOutEmpNo AS EmpNo, E.EmpNm AS EmpName, 0 AS InMovSum, T.ProfitMovSum AS OutMovSum, T.MovCause, T.RecDt,
           T.RecManNo, R.EmpNm AS RecManName, T.SquareKindNo, S.SquareKindName
    FROM TBB017 T
    LEFT OUTER JOIN TAF022 C ON C.ComNo = T.ExComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = T.MovOutDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.MovOutEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = T.RecManNo
    LEFT OUTER JOIN TAF305 S ON S.SquareKindNo = T.SquareKindNo
    UNION ALL
    SELECT T.BlNo, T.BlKindNo, T.BlProcStateNo, T.AscrpYearMonth, T.ImComNo AS ComNo, C.ComNm, T.MovInDeptNo AS DeptNo,
           D.DeptNm, T.MovInEmpNo AS EmpNo, E.EmpNm AS EmpName,
           CASE WHEN T.ExType <> T.ImType THEN T.ProfitMovSum ELSE -T.ProfitMovSum END AS InMovSum, 0 AS OutMovSum, T.MovCause,
           T.RecDt, T.RecManNo, R.EmpNm AS RecManName, T.SquareKindNo, S.SquareKindName
    FROM TBB017 T
    LEFT OUTER JOIN TAF022 C ON C.ComNo = T.ImComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = T.MovInDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.MovInEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = T.RecManNo
    LEFT OUTER JOIN TAF305 S ON S.SquareKindNo = T.SquareKindNo
)";
}

} // namespace orvia::schema::account
