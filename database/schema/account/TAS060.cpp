#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS060()
{
    return R"(
table TAS060  operation log
  ID                  identity
  LoginInstanceId     text(40)
  LoginID             int
  BlKindNo            text(30)
  BlNo                text(30)
  Operation           text(100)
  OperTime            datetime
  Note                memo
  index BlKindNo, BlNo

table TAS060_Ended  login instances told to end at their next log entry
  LoginInstanceId     text(40) key
  EndedAt             datetime
)";
}

} // namespace orvia::schema::account
