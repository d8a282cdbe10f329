/*
 * Supplies the schema text for the departments of outside units, with a view that puts names and
 * texts to their numbers and marks.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// CustDeptNo is the key by which VAD007 finds a person's department and, through the department's
// ExteriorUnitAddressNo, the address.
const char* TAD003()
{
    // The CASE for DeptMemo takes the first branch that fits, so the test for both marks has to
    // come first: marks 1 and 1 give 收货收票部门, but with the single tests ahead they would give 收货部门.
    // Marks 0 and 1 give 收票部门, and two zeros an empty text. A NULL mark counts as not set and
    // reads 否. CustNo leads to the outside unit and DeptNo to a department in TAF066, so
    // CustDeptName and DeptNm come from different tables.
    return R"(
table TAD003  departments of outside units
  writer 1506 the unit's save writes its department rows
  writer 1545 the unit's save writes its department rows
  ID                  identity
  CustDeptNo          text(20) key
  CustNo              text(20)
  CustDeptName        text(50)
  ExteriorUnitAddressNo text(20)
  TELNo               text(500)
  IfReceiveGoodsDept  bit default 0
  IfReceiveInvDept    bit default 0
  ContactMark         bit default 0
  StopUseState        bit default 1
  RegManNum           int
  RegDt               datetime
  RegManNo            text(20)
  DeptDescr           text(500)
  DeptNo              text(20)
  index CustNo
  index ExteriorUnitAddressNo

view VAD003  the departments with their address, unit, mark texts and registering operator
  ID                  int
  CustDeptNo          text(20)
  CustNo              text(20)
  CustDeptName        text(50)
  ExteriorUnitAddressNo text(20)
  TELNo               text(500)
  IfReceiveGoodsDept  bit
  IfReceiveInvDept    bit
  ContactMark         bit
  StopUseState        bit
  RegManNum           int
  RegDt               datetime
  RegManNo            text(20)
  DeptDescr           text(500)
  DeptNo              text(20)
  ExteriorUnitAddress text(4500)
  DeptMemo            text(30)
  IfReceiveGoodsDeptStr text(2)
  IfReceiveInvDeptStr text(2)
  CustNm              text(500)
  DeptNm              text(50)
  RegManName          text(50)
  as
    SELECT D.ID, D.CustDeptNo, D.CustNo, D.CustDeptName, D.ExteriorUnitAddressNo, D.TELNo, D.IfReceiveGoodsDept,
           D.IfReceiveInvDept, D.ContactMark, D.StopUseState, D.RegManNum, D.RegDt, D.RegManNo, D.DeptDescr, D.DeptNo,
           A.ExteriorUnitAddress,
           CASE WHEN D.IfReceiveGoodsDept = 1 AND D.IfReceiveInvDept = 1 THEN '收货收票部门'
                WHEN D.IfReceiveGoodsDept = 1 THEN '收货部门' WHEN D.IfReceiveInvDept = 1 THEN '收票部门' ELSE '' END AS DeptMemo,
           CASE WHEN D.IfReceiveGoodsDept = 1 THEN '是' ELSE '否' END AS IfReceiveGoodsDeptStr,
           CASE WHEN D.IfReceiveInvDept = 1 THEN '是' ELSE '否' END AS IfReceiveInvDeptStr,
           U.CAUnitNm AS CustNm, G.DeptNm, E.EmpNm AS RegManName
    FROM TAD003 D LEFT OUTER JOIN TBD030 A ON A.ExteriorUnitAddressNo = D.ExteriorUnitAddressNo
         LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = D.CustNo
         LEFT OUTER JOIN TAF066 G ON G.DeptNo = D.DeptNo
         LEFT OUTER JOIN TAF074 E ON E.EmpNo = D.RegManNo
)";
}

} // namespace orvia::schema::account
