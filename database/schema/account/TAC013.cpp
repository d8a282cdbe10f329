#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bank, medical-insurance and pension accounts of employees ("YG" and a
// running number), counted within their employee; a payment to the employee
// names one as its settlement account.
const char* TAC013()
{
    return R"(
table TAC013  accounts of employees
  ID                  identity
  AccountNo           text(20) key                  "账户编码"
  AccountSn           int                           "账户序号"
  EmpNo               text(20)                      "员工"
  OpenAccountUnitName text(50)                      "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  StopUseState        bit default 1                 "启用"
  OpenAccountBankKindNo int                         "开户行种类"
  AccountType         int                           "账户类型"
  unique Accounts
  unique EmpNo, AccountSn where AccountSn IS NOT NULL

view VAC013  the employees' accounts with their employees
  ID                  int
  AccountNo           text(20)                      "账户编码"
  AccountSn           int                           "账户序号"
  EmpNo               text(20)                      "员工编码"
  EmpNm               text(50)                      "员工名称"
  OpenAccountUnitName text(50)                      "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  StopUseState        bit                           "启用"
  OpenAccountBankKindNo int                         "开户行种类"
  AccountType         int                           "账户类型编码"
  AccountTypeName     text(8)                       "账户类型"
  as
    SELECT A.ID, A.AccountNo, A.AccountSn, A.EmpNo, E.EmpNm, A.OpenAccountUnitName, A.Accounts, A.Used, A.StopUseState,
           A.OpenAccountBankKindNo, A.AccountType,
           CASE A.AccountType WHEN 1 THEN '银行账户' WHEN 2 THEN '医保账户' WHEN 3 THEN '养老账户' ELSE '' END AS AccountTypeName
    FROM TAC013 A LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
)";
}

} // namespace orvia::schema::account
