#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The accounting periods of the general ledger: months 1 to 12 with their first days.
const char* TAF138()
{
    return R"(
table TAF138  accounting periods: the twelve months of the year and their first days
  owner 3465
  ID                  identity
  CourseSn            int  "期间"
  Month               int  "月份"
  StartDt             datetime
  Start1Dt            datetime  "起始日期2"
  unique CourseSn
)";
}

} // namespace orvia::schema::account
