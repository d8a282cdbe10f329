/*
 * Returns the schema text of the links between employees and employee classes, and of a view that
 * adds both names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of employees to employee classes, one class per class group.
const char* TAF025()
{
    // Several forms write these links, and no unique index holds them to one class per group, so
    // each must keep that rule itself. A link whose employee or class is gone still shows in
    // VAF025, with a null name.
    return R"(
table TAF025  employee class links
  owner 1907
  writer 1903 employees are put into a class from the employee settings
  writer 1931 employees are put into a class from the HR employee settings
  writer 1959 employees dropped onto a class take its link in place of their link of its group
  ID                  identity
  BlNo                int
  EmpNo               text(20)
  EmpClsNo            text(20)
  ListSn              int
  index EmpNo
  index EmpClsNo

view VAF025  employee class links with the names of employee and class
  ID                  int
  BlNo                int
  EmpNo               text(20)
  EmpClsNo            text(20)
  ListSn              int
  EmpNm               text(50)
  EmpClsName          text(50)
  as
    SELECT L.ID, L.BlNo, L.EmpNo, L.EmpClsNo, L.ListSn, D.EmpNm, C.EmpClsName
    FROM TAF025 L LEFT OUTER JOIN TAF074 D ON D.EmpNo = L.EmpNo
    LEFT OUTER JOIN TAF026 C ON C.EmpClsNo = L.EmpClsNo
)";
}

} // namespace orvia::schema::account
