/*
 * Returns one constant text that declares the employee table and four views over it. VAF074 works
 * out the current company, department and post of an employee, and VAF074_DB builds on it, adding
 * the department's path from TAF066, so a change to the choice of the current row reaches both.
 * EmpView and VAF074_Import read the table directly, and the latter finds company and department
 * by a looser rule of its own. None of the views carries the photo columns, so a reader of photos
 * has to go to the table.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees. Their company is the in-use row of TAF182, their department
// and post the in-use row of TAF183 (the newest by start date, then ID).
const char* TAF074()
{
    // VAF074 keeps a company or department row when no other in-use row of the employee starts
    // later, or starts on the same date with a higher ID. A missing start date is replaced by a
    // fixed early one, since a comparison with NULL would never let one row beat another. With
    // rows 4 and 6 starting on the same day and row 9 without a date, row 6 is taken. The in-use
    // test stands in the join condition and not in a WHERE, so an employee without such a row
    // still appears, with NULL company or department.
    return R"(
table TAF074  employees
  writer 1931 the HR employee settings save the same employees
  writer 1932 the current-account verification settings set the employees' mark
  writer 1955/203 an operator keeps his own self-description and photo in his personal data
  ID                  identity
  EmpNo               text(20) key
  EmpCode             text(20)
  EmpNm               text(50)
  GH                  text(20)
  IDCardNo            text(50)
  StopUseState        bit default 1
  AutoVerifyMark      bit default 0
  SelfDescr           memo
  ManNo               text(20)
  ListSn              int
  RelevancyNo         text(20)
  DimissionTypeNo     text(20)
  DimissionTime       datetime
  EmpPhoto            binary
  EmpPhotoBreviaryPicture binary
  unique GH where GH <> ''
  unique EmpCode where EmpCode <> ''

view EmpView  employees by number and name
  ID                  int
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  StopUseState        bit
  as
    SELECT ID, EmpNo, EmpCode, EmpNm, StopUseState FROM TAF074

view VAF074  employees with their current company, department and post
  ID                  int
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  GH                  text(20)
  IDCardNo            text(50)
  StopUseState        bit
  AutoVerifyMark      bit
  SelfDescr           memo
  ManNo               text(20)
  ListSn              int
  RelevancyNo         text(20)
  DimissionTypeNo     text(20)
  DimissionTime       datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  PostNo              text(20)
  PostName            text(50)
  DataOriginSuiteNmName text(100)
  as
    SELECT E.ID, E.EmpNo, E.EmpCode, E.EmpNm, E.GH, E.IDCardNo, E.StopUseState, E.AutoVerifyMark, E.SelfDescr, E.ManNo,
           E.ListSn, E.RelevancyNo, E.DimissionTypeNo, E.DimissionTime, C.ComNo, TAF022.ComNm, D.DeptNo, TAF066.DeptNm,
           D.PostNo, TAX007.PostName, CAST(NULL AS VARCHAR(100)) AS DataOriginSuiteNmName
    FROM TAF074 E
    LEFT OUTER JOIN TAF182 C ON C.EmpNo = E.EmpNo AND C.Start1State = 1 AND NOT EXISTS (
        SELECT 1 FROM TAF182 N WHERE N.EmpNo = C.EmpNo AND N.Start1State = 1 AND N.ID <> C.ID
          AND (COALESCE(N.Start1dt, '1900-01-01') > COALESCE(C.Start1dt, '1900-01-01')
               OR (COALESCE(N.Start1dt, '1900-01-01') = COALESCE(C.Start1dt, '1900-01-01') AND N.ID > C.ID)))
    LEFT OUTER JOIN TAF022 ON TAF022.ComNo = C.ComNo
    LEFT OUTER JOIN TAF183 D ON D.EmpNo = E.EmpNo AND D.StopUseState = 1 AND NOT EXISTS (
        SELECT 1 FROM TAF183 N WHERE N.EmpNo = D.EmpNo AND N.StopUseState = 1 AND N.ID <> D.ID
          AND (COALESCE(N.Start1dt, '1900-01-01') > COALESCE(D.Start1dt, '1900-01-01')
               OR (COALESCE(N.Start1dt, '1900-01-01') = COALESCE(D.Start1dt, '1900-01-01') AND N.ID > D.ID)))
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = D.DeptNo
    LEFT OUTER JOIN TAX007 ON TAX007.PostNo = D.PostNo

view VAF074_DB  employees with their current department and its path, post and state, where users of facilities are listed
  EmpNo               text(20)  "员工编号"
  EmpNm               text(50)  "员工"
  GH                  text(20)  "工号"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  DeptNoPath          text(600)
  Sex                 text(10)  "性别"
  PostName            text(50)  "岗位"
  StopUseState        bit       "启用"
  as
    SELECT V.EmpNo, V.EmpNm, V.GH, V.DeptNo, V.DeptNm, D.NoPath AS DeptNoPath, CAST(NULL AS VARCHAR(10)) AS Sex, V.PostName, V.StopUseState
    FROM VAF074 V
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = V.DeptNo

view VAF074_Import  the employees to take over
  EmpNo               text(20)
  EmpNm               text(50)
  EmpCode             text(20)
  StopUseState        bit
  ComNm               text(100)
  DeptNm              text(100)
  as
    SELECT E.EmpNo, E.EmpNm, E.EmpCode, E.StopUseState,
           (SELECT TOP 1 C.ComNm FROM TAF182 X INNER JOIN TAF022 C ON C.ComNo = X.ComNo
            WHERE X.EmpNo = E.EmpNo ORDER BY X.Start1State DESC, X.ID DESC) AS ComNm,
           (SELECT TOP 1 D.DeptNm FROM TAF183 Y INNER JOIN TAF066 D ON D.DeptNo = Y.DeptNo
            WHERE Y.EmpNo = E.EmpNo ORDER BY Y.StopUseState DESC, Y.ID DESC) AS DeptNm
    FROM TAF074 E
)";
}

} // namespace orvia::schema::account
