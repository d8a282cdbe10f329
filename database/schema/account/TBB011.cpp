#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The business events of a sales project or service demand: what happened
// with the customer, in the order entered; they go with their record.
const char* TBB011()
{
    return R"(
table TBB011  business events of a record of the service side
  detail of TDF005
  ID                  identity
  SaleProjNo          text(20)
  EventDt             datetime  "事件日期"
  EventDescr          text(3000) "事件说明"
  EmpNo               text(20)
  RegManNo            text(20)
  RegTime             datetime
  index SaleProjNo
)";
}

} // namespace orvia::schema::account
