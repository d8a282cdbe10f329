#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The serial numbers drawn for the scheduling bills, later tied to a job
// ticket (WorkingBN) and to the receipt the product went in with.
const char* TEB010()
{
    return R"(
table TEB010  serial numbers of the scheduled products
  detail of TEB003
  ID                  identity
  BlKindNo            text(20) default 'TEB003'
  BlNo                text(50)                      "排产单号"
  PrdListNo           text(60)                      "序列号"
  WorkingBN           text(20)                      "随工单号"
  FinishedPrdInStBN   text(20)                      "成品入库单号"
  unique PrdListNo
  index BlNo
)";
}

} // namespace orvia::schema::account
