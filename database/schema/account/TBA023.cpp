/*
 * Returns the schema text of the promised rebate lines as one string literal: the table, then a
 * view that adds display names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA023()
{
    // The literal has static storage, so the caller must not free it, and a note typed inside it
    // would become part of the text. The left joins keep a rebate line whose kind, department or
    // employee finds no match and leave that name null. Each number must match one row at most in
    // the joined tables, or the line would appear twice.
    return R"(
table TBA023  the promised rebates of a promise, one rebate kind a row
  detail of TBA022
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnAcceptanceSum    money
  AscrpDeptNo         text(20)
  AscrpEmpNo          text(20)
  Brief               text(500)
  index BlNo
  index RtnKindNo

view VBA023  the promised rebates with the names of their kinds, departments and employees
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnKindName         text(50)
  RtnAcceptanceSum    money
  AscrpDeptNo         text(20)
  AscrpDeptName       text(100)  "归属部门"
  AscrpEmpNo          text(20)
  AscrpEmpName        text(50)  "归属员工"
  Brief               text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.RtnKindNo, K.RtnKindName, L.RtnAcceptanceSum, L.AscrpDeptNo,
           D.DeptNm AS AscrpDeptName, L.AscrpEmpNo, E.EmpNm AS AscrpEmpName, L.Brief
    FROM TBA023 L
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = L.RtnKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.AscrpDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.AscrpEmpNo
)";
}

} // namespace orvia::schema::account
