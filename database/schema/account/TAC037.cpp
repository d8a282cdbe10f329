#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The cash-flow items a subject's rows go to, each on the debit or credit side.
const char* TAC037()
{
    return R"(
table TAC037  cash-flow items of subjects
  owner 3463, 2013, 2015
  ID                  identity
  SubjectNo           text(20)
  CashProjNo          text(30)  "现金流量项目"
  CashFlowDirec       bit default 0  "流向"
  index SubjectNo
)";
}

} // namespace orvia::schema::account
