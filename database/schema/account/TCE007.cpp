#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A payment's head: a payment bill ("TCE006_1", BlNo) or a direct payment
// ("TCE006_Pay", PayBlNo).
const char* TCE007()
{
    return R"(
table TCE007  income payments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  PaymentComNo        text(20)  "支付公司"
  PaymentKindNo       text(20)  "支付种类"
  PayManNo            text(20)  "支付人"
  PayDt               datetime  "支付日期"
  PayType             int  "支付方式"
  RelevancyBN         text(100)  "关联单据"
  AffirmState         bit default 0  "确认状态"
  AffirmManNo         text(20)  "确认人"
  AffirmDt            datetime  "确认日期"
  index BlKindNo, BlNo
  index PayBlKindNo, PayBlNo
)";
}

} // namespace orvia::schema::account
