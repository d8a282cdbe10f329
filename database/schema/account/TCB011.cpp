#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Payment batches handed to the bank in one file: kind and number together
// name a batch, each kind numbering on its own.
const char* TCB011()
{
    return R"(
table TCB011  payment batches for the bank
  ID                  identity
  BlKindNo            text(20)   "批次种类"
  PayBatch            text(30)   "付款批次"
  AccountNo           text(20)   "付款账户"
  PayTime             datetime   "批次时间"
  HandleEmpNo         text(20)   "经办人"
  PBatchFileTime      datetime   "文件时间"
  Memo                text(200)  "备注"
  unique BlKindNo, PayBatch
)";
}

} // namespace orvia::schema::account
