/*
 * Ties objects to the flows of TAS094; the two indexes answer which objects a flow has and which
 * flows an object is in.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS096()
{
    return R"(
table TAS096  objects of the business flows
  ID                  identity
  FlowNo              text(20)
  ObjectNo            int
  FlowName            text(100)
  FlowFormatNo        text(20)
  ParalObjectNoList   text(500)
  Exp                 memo
  index FlowNo
  index ObjectNo
)";
}

} // namespace orvia::schema::account
