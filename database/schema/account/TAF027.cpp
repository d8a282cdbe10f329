/*
 * Returns the schema text of the links between departments and department classes, and of a view
 * that adds both names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of leaf departments to department classes, one class per class group.
const char* TAF027()
{
    // The table itself doesn't check that a department is a leaf: the department save has to
    // delete the links once a child is added, or VAF027 would go on listing the parent in its
    // class.
    return R"(
table TAF027  department class links
  owner 1908
  writer 1902 a department that becomes a parent loses its class links in its save
  writer 1958 departments dropped onto a class take its link in place of their link of its group
  ID                  identity
  BlNo                int
  DeptNo              text(20)
  DeptClsNo           text(20)
  ListSn              int
  index DeptNo
  index DeptClsNo

view VAF027  department class links with the names of department and class
  ID                  int
  BlNo                int
  DeptNo              text(20)
  DeptClsNo           text(20)
  ListSn              int
  DeptNm              text(100)
  DeptClsName         text(50)
  as
    SELECT L.ID, L.BlNo, L.DeptNo, L.DeptClsNo, L.ListSn, D.DeptNm, C.DeptClsName
    FROM TAF027 L LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF028 C ON C.DeptClsNo = L.DeptClsNo
)";
}

} // namespace orvia::schema::account
