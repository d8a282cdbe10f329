#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The keepers of the company accounts: an employee keeps an account once;
// ContlMark 1 lets him use it in the fund bills while function 36 is in use.
// VAC010 names the keeper and tells whether he is still in service.
const char* TAC010()
{
    return R"(
table TAC010  keepers of cash and bank accounts
  writer 3860 the company accounts take their creator as keeper, and their keepers go with them
  ID                  identity
  AccountNo           text(20)                      "账户编码"
  EmpNo               text(20)                      "账户管理员"
  ContlMark           bit default 0                 "控制标识"
  index AccountNo
  index EmpNo
  unique AccountNo, EmpNo

view VAC010  the keepers of the company accounts with their names
  ID                  int
  AccountNo           text(20)                      "账户编码"
  AccountName         text(100)                     "账户名称"
  ComNo               text(20)                      "公司编码"
  EmpNo               text(20)                      "员工编码"
  EmpNm               text(50)                      "账户管理员"
  ContlMark           bit                           "控制标识"
  StopUseState        bit                           "在职"
  as
    SELECT K.ID, K.AccountNo, A.AccountName, A.ComNo, K.EmpNo, E.EmpNm, K.ContlMark, E.StopUseState
    FROM TAC010 K
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = K.AccountNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = K.EmpNo
)";
}

} // namespace orvia::schema::account
