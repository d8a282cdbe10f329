#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The profit rates of the stock-goods fund from a start day on, per rate
// type: the fund rate for goods types 1 and 3, the goods-fund rate for 2 and 4.
const char* TCB024()
{
    return R"(
table TCB024  profit rates of the stock-goods fund from a day on
  ID                    identity
  ProfitRateNo          text(20)   "利率编号"
  StartDt               datetime   "起始日期"
  Type                  text(20)   "利率类型"
  FundProfitRate        decimal(19,6)  "资金利率"
  GoodsFundProfitRate   decimal(19,6)  "存货资金利率"
  index StartDt, Type
)";
}

} // namespace orvia::schema::account
