#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The first-level expense subjects an accounting subject is linked to, kept
// by the chart of accounts.
const char* TAC027()
{
    return R"(
table TAC027  expense subjects linked to accounting subjects
  owner 3463
  ID                  identity
  AcctSubjectNo       text(20)  "会计科目"
  ChargeSubjectNo     text(20)  "费用科目"
  unique AcctSubjectNo, ChargeSubjectNo
)";
}

} // namespace orvia::schema::account
