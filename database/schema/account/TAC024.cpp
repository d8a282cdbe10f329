#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Stock texts a user picks for the summary of a bill. The short name is kept
// for imports and lookups but not shown on the form.
const char* TAC024()
{
    return R"(
table TAC024  common summaries
  owner 3760
  ID                  identity  "序号"
  BriefNo             text(20) key  "摘要编号"
  BriefCode           text(20)  "摘要简称"
  BriefText           text(3000)  "摘要内容"

view VAC024  common summaries numbered for the list
  SerialNo            int  "序号"
  ID                  int
  BriefNo             text(20)  "摘要编号"
  BriefCode           text(20)  "摘要简称"
  BriefText           text(3000)  "摘要内容"
  as
    SELECT ID AS SerialNo, ID, BriefNo, BriefCode, BriefText FROM TAC024
)";
}

} // namespace orvia::schema::account
