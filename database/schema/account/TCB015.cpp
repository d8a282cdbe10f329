#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The items of a bank reconciliation (TCB014): the records either side has
// without a counterpart, each naming a bank record (BalanceAccountRegNo) or a
// bill (BlKindNo, BlNo) and leaving the other key NULL, so that the two
// unique indexes never clash.
const char* TCB015()
{
    return R"(
table TCB015  the unmatched records of a reconciliation
  owner 2994
  ID                  identity
  BalanceAccountNo    int            "对账号"
  BalanceAccountRegNo int            "银行记录"
  BlKindNo            text(30)       "单据种类"
  BlNo                text(30)       "单据号码"
  unique BalanceAccountNo, BalanceAccountRegNo
  unique BalanceAccountNo, BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
