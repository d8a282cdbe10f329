#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ005()
{
    return R"(
table TAQ005  operators
  LoginID             int key
  HandlerNo           text(20)
  HandlerTypeNo       int default 0
  PopeSysAggre        text(500)
  HandleStart1SysAggre text(400)
  ipaddress           text(400)
  ExteriorUserID      text(50)
  index HandlerNo

view VAQ005  the logins of the employees
  LoginID             int
  EmpNo               text(20)
  as
    SELECT LoginID, HandlerNo AS EmpNo FROM TAQ005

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
