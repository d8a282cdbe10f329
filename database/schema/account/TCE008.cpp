#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payees of a payment: a payee's Sum is what the payment gives him over
// all his rows.
const char* TCE008()
{
    return R"(
table TCE008  payees of the income payments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  GathManNo           text(20)  "收款人"
  Sum                 money  "金额"
  AffirmState         bit default 0  "确认状态"
  AffirmDt            datetime  "确认日期"
  index BlKindNo, BlNo
  index PayBlKindNo, PayBlNo
)";
}

} // namespace orvia::schema::account
