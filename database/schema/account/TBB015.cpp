/*
 * Returns the schema text that declares table TBB015 and its reading view VBB015. The table stores
 * only what the adjustment itself decides, with the delivery's number in SellBN. The view follows
 * that number to TBC003 for the parties and the date, then looks up the names of the bill's own
 * codes and of the delivery's codes. The adjusted lines are in TBB016, whose view comes back here
 * by BlNo to learn which delivery they belong to.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The accounting unit-price adjustments: chosen lines of one sales delivery
// (SellBN) get an internal accounting price; who books the profit or loss of
// it is named. VBB015 gives each bill its delivery's company, department,
// employee, customer and business date, which the save's checks read.
const char* TBB015()
{
    // Everything between the raw string's delimiters is returned as text, so a note written inside
    // would become part of the schema. The view's column list follows the order of its SELECT;
    // change both together. The test on D.BlKindNo stands in the join and not in a WHERE, so a
    // bill whose delivery isn't found still shows, with NULL company, department, employee,
    // customer and date. PALDeptNo and PALEmpNo are the bill's own, while DeptNo and EmpNo are the
    // delivery's, hence the repeated joins of TAF066 and TAF074. An activity state other than
    // 'Active', NULL included, reads as closed.
    return R"(
table TBB015  accounting unit-price adjustments of sales deliveries
  ID                  identity
  BlNo                text(20)
  SellBN              text(20)
  RecDt               datetime
  RecManNo            text(20)
  Memo                text(500)
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  OperationTypeNo     text(20)
  PALDeptNo           text(20)
  PALEmpNo            text(20)
  unique BlNo
  index SellBN

view VBB015  accounting unit-price adjustments with their delivery's parties and date and the names
  ID                  int
  BlNo                text(20)
  SellBN              text(20)
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  BlKindNo            text(20)
  BlKindName          text(100)
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  PALDeptNo           text(20)
  PALDeptNm           text(100)
  PALEmpNo            text(20)
  PALEmpNm            text(50)
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  OperationDt         datetime
  ShiftToBlKindNo     text(20)
  as
    SELECT M.ID, M.BlNo, M.SellBN, M.RecDt, M.RecManNo, R.EmpNm AS RecManName, M.Memo, M.BlKindNo, B.BlKindName,
           M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName,
           M.OperationTypeNo, O.OperationTypeName, M.PALDeptNo, PD.DeptNm AS PALDeptNm, M.PALEmpNo, PE.EmpNm AS PALEmpNm,
           D.ComNo, C.ComNm, D.DeptNo, DD.DeptNm, D.EmpNo, DE.EmpNm, D.CAUnitNo, U.CAUnitNm, D.OperationDt,
           'TBC003' AS ShiftToBlKindNo
    FROM TBB015 M
    LEFT OUTER JOIN TBC003 D ON D.BlKindNo = 'TBC003' AND D.BlNo = M.SellBN
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
    LEFT OUTER JOIN TAF066 PD ON PD.DeptNo = M.PALDeptNo
    LEFT OUTER JOIN TAF074 PE ON PE.EmpNo = M.PALEmpNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = D.ComNo
    LEFT OUTER JOIN TAF066 DD ON DD.DeptNo = D.DeptNo
    LEFT OUTER JOIN TAF074 DE ON DE.EmpNo = D.EmpNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = D.CAUnitNo
)";
}

} // namespace orvia::schema::account
