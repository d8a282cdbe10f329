/*
 * Returns the schema text of the table that holds settlement parties' opening figures, in home and
 * in foreign currency.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The openings of a current-account subject per settlement party, signed debit-positive.
const char* TCC014()
{
    // The party's type is part of the key, so one SquareManNo may have an opening under two types
    // of the same No.
    return R"(
table TCC014  opening balances of settlement parties
  owner 3468
  ID                  identity
  No                  text(30)
  RowNo               int
  RowMark             int
  SquareManTypeNo     text(20)
  SquareManNo         text(30)
  EndBalance          money  "期初余额"
  CPDebitTote         money  "累计借方"
  CPLendTote          money  "累计贷方"
  ExteriorMoneyEndBalance money  "外币期初余额"
  ExteriorCPDebitTote money  "外币累计借方"
  ExteriorCPLendTote  money  "外币累计贷方"
  unique No, SquareManTypeNo, SquareManNo
)";
}

} // namespace orvia::schema::account
