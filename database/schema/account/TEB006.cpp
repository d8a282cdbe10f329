#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The share of a job ticket finished in each month while it is in process (1 once it is complete).
const char* TEB006()
{
    return R"(
table TEB006  the completed share of the job tickets per month
  detail of TEB004
  ID                  identity
  BlNo                text(20)                      "随工单号"
  Dt                  datetime                      "日期"
  CompleteRate        decimal(18,4)                 "完工比例"
  YearMonth           int
  unique BlNo, YearMonth
)";
}

} // namespace orvia::schema::account
