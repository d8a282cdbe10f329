/*
 * Declares the operators and what hangs on their LoginID: two views that join the employee data,
 * and two side tables for password verifiers and failed logins. As these lie in tables of their
 * own, neither view nor a plain read of TAQ005 returns them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VAQ005 keeps a login that has no employee row and shows its StopUseState as 1; VAQ joins the
// employee inner and drops it. VAQ takes the department from the employee's TAF183 row with
// StopUseState 1 and the highest ID: of rows 4 and 9 only 9 passes the NOT EXISTS. Without that
// test the operator would appear twice.
const char* TAQ005()
{
    // Purview is decided in order: LoginID 1 gets 2 whatever its PopeSysAggre, another login gets
    // 1 if PopeSysAggre is not null, and only null gives 0.
    return R"(
table TAQ005  operators
  LoginID             int key
  HandlerNo           text(20)
  HandlerTypeNo       int default 0
  PopeSysAggre        text(500)
  HandleStart1SysAggre text(400)
  ipaddress           text(400)
  ExteriorUserID      text(50)
  DeptLeash           text(2000) "限定部门"
  EmpLeash            text(2000) "限定员工"
  index HandlerNo

view VAQ005  the logins of the employees, stopped with their employee, the super user and the administrators first
  LoginID             int
  EmpNo               text(20)
  HandlerNo           text(20)
  HandlerCode         text(20)
  HandlerNm           text(50)
  StopUseState        bit
  Purview             int
  HandleStart1SysAggre text(400)
  ipaddress           text(400)
  PopeSysAggre        text(500)
  as
    SELECT TAQ005.LoginID, TAQ005.HandlerNo AS EmpNo, TAQ005.HandlerNo, TAF074.EmpCode AS HandlerCode, TAF074.EmpNm AS HandlerNm,
           ISNULL(TAF074.StopUseState, 1) AS StopUseState,
           CASE WHEN TAQ005.LoginID = 1 THEN 2 WHEN TAQ005.PopeSysAggre IS NOT NULL THEN 1 ELSE 0 END AS Purview,
           TAQ005.HandleStart1SysAggre, TAQ005.ipaddress, TAQ005.PopeSysAggre
    FROM TAQ005
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo

view VAQ  the operators with their employee's code, name and department path, as the report viewer lists choose them
  LoginID             int
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  NoPath              text(500)
  StopUseState        bit
  as
    SELECT TAQ005.LoginID, TAQ005.HandlerNo AS EmpNo, TAF074.EmpCode, TAF074.EmpNm, ISNULL(TAF066.NoPath, '') AS NoPath,
           ISNULL(TAF074.StopUseState, 1) AS StopUseState
    FROM TAQ005
    INNER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo
    LEFT OUTER JOIN TAF183 ON TAF183.EmpNo = TAF074.EmpNo AND TAF183.StopUseState = 1 AND NOT EXISTS (
        SELECT 1 FROM TAF183 N WHERE N.EmpNo = TAF183.EmpNo AND N.StopUseState = 1 AND N.ID > TAF183.ID)
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo

table TAQ005_Verifier  password verifiers of operators (salted key derivation, never handed out)
  LoginID             int key
  Verifier            text(200)
  ChangedAt           datetime

table TAQ005_Lock  failed logins of operators: the wait before the next try and the lock-out
  LoginID             int key
  Failures            int not null default 0
  NextTryAt           bigint
  LockedUntil         bigint
)";
}

} // namespace orvia::schema::account
