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
  writer 3863 the keepers are also typed pair by pair, account by account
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

view VAC010_1  the keepers with their accounts, for the keepers' window
  ID                  int
  DeptNo              text(20)                      "部门编码"
  EmpNo               text(20)                      "员工编码"
  EmpNm               text(50)                      "账户管理员"
  AccountCode         text(30)                      "账户助记码"
  AccountNo           text(20)                      "账户编码"
  AccountName         text(100)                     "账户名称"
  ContlMark           bit                           "控制标识"
  ListSn              int                           "序号"
  StopUseState        bit                           "在职"
  OpenAccountBank     text(100)                     "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  BankCashMarkNm      text(4)                       "账户性质"
  AccountStartBalance money                         "账户期初余额"
  AccountTypeName     text(100)                     "账户类型"
  ComNm               text(50)                      "公司名称"
  ComNo               text(20)                      "公司编码"
  BankCashMark        int                           "银行账户"
  as
    SELECT K.ID, (SELECT MIN(D.DeptNo) FROM TAF183 D WHERE D.EmpNo = K.EmpNo AND D.StopUseState = 1) AS DeptNo, K.EmpNo, E.EmpNm,
           A.AccountCode, K.AccountNo, A.AccountName, K.ContlMark, E.ListSn, E.StopUseState, A.OpenAccountBank, A.Accounts, A.Used,
           CASE WHEN A.BankCashMark = 1 THEN '银行' ELSE '现金' END AS BankCashMarkNm, A.AccountStartBalance, T.AccountTypeName,
           C.ComNm, A.ComNo, A.BankCashMark
    FROM TAC010 K
    INNER JOIN TAC009 A ON A.AccountNo = K.AccountNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = K.EmpNo
    LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo
)";
}

} // namespace orvia::schema::account
