#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opening balances of a company's leaf subjects in its opening period
// (the month before its start of accounts): the balance on the subject's own
// side and the year's debit and credit booked before the start.
const char* TCC003()
{
    return R"(
table TCC003  opening balances of subjects
  owner 3468
  ID                  identity
  No                  text(30)
  ComNo               text(30)
  Year                int  "年度"
  Month               int  "月份"
  SubjectNo           text(20)
  EndBalance          money  "期初余额"
  CPDebitpSum         money  "累计借方"
  CPLendpSum          money  "累计贷方"
  WorkoutManNo        text(20)  "录入人"
  WorkoutDt           datetime  "录入日期"
  unique ComNo, Year, Month, SubjectNo
  index No
)";
}

} // namespace orvia::schema::account
