#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bills of a payment batch. A bill is claimed by one batch only: the
// bill's own kind and number are unique over all batches. PaymentState is
// empty until the batch is submitted, "0" while the submission is under
// way, then the bank's answer; ExtendableMessage records who submitted and
// when.
const char* TCB012()
{
    return R"(
table TCB012  the bills of a payment batch
  ID                  identity
  BlKindNo            text(20)   "批次种类"
  PayBatch            text(30)   "付款批次"
  PayBN               text(30)   "付款单号"
  PayBlKindNo         text(20)   "付款单种类"
  PaymentState        text(10)   "支付状态"
  ExtendableMessage   text(200)  "提交信息"
  unique PayBlKindNo, PayBN
  index BlKindNo, PayBatch
)";
}

} // namespace orvia::schema::account
