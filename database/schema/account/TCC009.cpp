#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per verification group of current-account entries (TCC010 rows of
// the same MoneyVerifyNo): the party of a member, who saved it last and when,
// and whether the members balance (BlStateMark 1: their signed sum is zero).
const char* TCC009()
{
    return R"(
table TCC009  verification groups of current-account entries
  writer 2980/210 a confirmed cash receipt opens the verification of the entries it settles
  writer 2981/210 a confirmed bank receipt opens the verification of the entries it settles
  MoneyVerifyNo       text(30) key
  VerifyDt            datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  RecManNo            text(20)
  BlStateMark         int default 0
  FinishState         bit default 0
  Memo                text(500)  "备注"
)";
}

} // namespace orvia::schema::account
