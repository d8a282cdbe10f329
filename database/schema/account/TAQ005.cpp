#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ005()
{
    return R"(
table TAQ005  operators
  LoginID             int key
  HandlerNo           text(20)
  HandlerTypeNo       int default 0
  PopeSysAggre        text(40)
  ipaddress           text(400)
  ExteriorUserID      text(50)
  index HandlerNo

table TAQ005_Verifier  password verifiers of operators (salted key derivation, never handed out)
  LoginID             int key
  Verifier            text(200)
  ChangedAt           datetime
)";
}

} // namespace orvia::schema::account
