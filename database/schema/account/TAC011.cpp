#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Account types: a flat list that classifies the company accounts. A type
// without a code keeps NULL there, so that uncoded types do not clash.
const char* TAC011()
{
    return R"(
table TAC011  account types of the cash and bank accounts
  ID                  identity
  AccountTypeNo       text(20) key                  "账户类型编码"
  AccountTypeName     text(100)                     "账户类型名称"
  AccountTypeCode     text(20)                      "账户类型助记码"
  unique AccountTypeName
  unique AccountTypeCode where AccountTypeCode IS NOT NULL

view VAC011  the account types
  ID                  int
  AccountTypeNo       text(20)                      "账户类型编码"
  AccountTypeName     text(100)                     "账户类型名称"
  AccountTypeCode     text(20)                      "账户类型助记码"
  as
    SELECT ID, AccountTypeNo, AccountTypeName, AccountTypeCode FROM TAC011
)";
}

} // namespace orvia::schema::account
