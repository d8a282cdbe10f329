#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC009()
{
    return R"(
table TAC009  cash and bank accounts
  AccountNo           text(20) key
  AccountCode         text(30)
  AccountName         text(100)
  AccountTypeNo       text(20)
  ComNo               text(20)
  OpenAccountBank     text(100)
  Accounts            text(50)
  BankCashMark        int
  StopUseState        bit default 1
  MinusBalanceMark    bit
  MoneyKindNo         text(40)
  AccountStartBalance money
  TotalAccountMark    bit
)";
}

} // namespace orvia::schema::account
