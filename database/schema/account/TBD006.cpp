/*
 * Hands back the schema text of a table of customer contacts and of a view that repeats its
 * columns and adds names to them. An event carries two pairs of employee and department, one for
 * the contact and one for its registration, and each pair is looked up by itself. The departments
 * come from the event's own DeptNo and RegManDeptNo, not from the employees' records, so changing
 * an employee's department there leaves the event's department as it was.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Business events: one contact of an employee with a customer, its day, the
// customer's department and person met, the kind of work and what was done.
// The customer forms list a unit's events and select units by them.
const char* TBD006()
{
    // BlNo is the key across the table, while No has to be unique only within a customer:
    // customers A and B may both have an event with No 1, but A can't have two. TAF074 and TAF066
    // are each joined twice, M and D for the contact, R and RD for the registration. CustEmpNo is
    // matched with CustManNo in TAD007, so it holds a person of the customer and not one of the
    // employees in TAF074.
    return R"(
table TBD006  business events of employees with customers
  ID                  identity
  BlNo                int key
  No                  int
  Dt                  datetime
  EmpNo               text(20)
  DeptNo              text(20)
  CustNo              text(20)
  CustDeptNo          text(20)
  CustEmpNo           text(20)
  OperationSwitchNo   text(20)
  SwitchDescr         text(500)
  SaleProjNo          text(50)
  Memo                text(500)
  RegDt               datetime
  RegManNo            text(20)
  RegManDeptNo        text(20)
  index CustNo
  unique CustNo, No

view VBD006  the events with the names of their employees, departments, customer, its department and person and the kind of work
  ID                  int
  BlNo                int
  No                  int
  Dt                  datetime
  EmpNo               text(20)
  DeptNo              text(20)
  CustNo              text(20)
  CustDeptNo          text(20)
  CustEmpNo           text(20)
  OperationSwitchNo   text(20)
  SwitchDescr         text(500)
  SaleProjNo          text(50)
  Memo                text(500)
  RegDt               datetime
  RegManNo            text(20)
  RegManDeptNo        text(20)
  OperationSwitchName text(50)
  EmpNm               text(50)
  DeptNm              text(50)
  CustDeptName        text(50)
  CustEmpName         text(50)  "客户联系人"
  SaleProjName        text(50)
  RegManNm            text(50)
  RegManDeptNm        text(50)  "登记部门"
  CustName            text(500)
  as
    SELECT E.ID, E.BlNo, E.No, E.Dt, E.EmpNo, E.DeptNo, E.CustNo, E.CustDeptNo, E.CustEmpNo, E.OperationSwitchNo, E.SwitchDescr,
           E.SaleProjNo, E.Memo, E.RegDt, E.RegManNo, E.RegManDeptNo, W.OperationSwitchName, M.EmpNm, D.DeptNm, CD.CustDeptName,
           P.Name AS CustEmpName, CAST(NULL AS VARCHAR(50)) AS SaleProjName, R.EmpNm AS RegManNm, RD.DeptNm AS RegManDeptNm,
           U.CAUnitNm AS CustName
    FROM TBD006 E
    LEFT OUTER JOIN TAD026 W ON W.OperationSwitchNo = E.OperationSwitchNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = E.EmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = E.DeptNo
    LEFT OUTER JOIN TAD003 CD ON CD.CustDeptNo = E.CustDeptNo
    LEFT OUTER JOIN TAD007 P ON P.CustManNo = E.CustEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = E.RegManNo
    LEFT OUTER JOIN TAF066 RD ON RD.DeptNo = E.RegManDeptNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = E.CustNo
)";
}

} // namespace orvia::schema::account
