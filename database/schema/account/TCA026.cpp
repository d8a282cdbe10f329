#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The single receipts behind a claim's receipt lines, in their currency, and the itinerary leg each is for.
const char* TCA026()
{
    return R"(
table TCA026  receipts of expense claims
  detail of TCA004
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  BillTypeNo          text(20)  "票据类型"
  Pages               int  "张数"
  Sum                 money  "本币金额"
  MoneyKindNo         text(20)  "币种"
  BillDt              datetime  "票据日期"
  ExteriorMoneySum    money  "金额"
  ExchangeRate        float  "汇率"
  TravelPathNo        text(30)  "行程编号"
  DayNum              float  "天数"
  IfOverStandard      bit default 0  "超标"
  Memo                text(200)  "说明"
  index ChargeExpenseNo
)";
}

} // namespace orvia::schema::account
