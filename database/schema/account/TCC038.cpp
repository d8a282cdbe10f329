#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Applications for the right to view budget reports: the reports ('N1','N2')
// and the operators who shall view them (login IDs, quoted), who applied and
// when, and, once set, who approved and when. Written only by the rights
// procedures, which check who may approve.
const char* TCC038()
{
    return R"(
table TCC038  applications to view budget reports
  ID                  identity
  ApplyNo             text(50) key
  ApplyName           text(50)
  ApplyMan            text(20)
  ApplyReportList     text(4000)
  PopeUsedManList     text(4000)
  ApplyTime           text(10)
  TransactState       int default 0
  ApproveMan          text(20)
  ApproveTime         text(10)
)";
}

} // namespace orvia::schema::account
