#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The stock-goods fund setting of a receipt or payment: which goods the
// money is for, the span it is held and the profit rate it earns.
const char* TCB022()
{
    return R"(
table TCB022  the stock-goods fund setting of a receipt or payment
  writer 2980 a cash receipt keeps its stock-goods fund setting
  writer 2981 a bank receipt keeps its stock-goods fund setting
  writer 2983 a bank payment keeps its stock-goods fund setting
  writer 2984 a cash payment keeps its stock-goods fund setting
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  StockGoodsTypeNo    text(20)
  StartDt             datetime
  EndDt               datetime
  ProfitRate          float
  Memo                text(500)
  unique BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
