#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the flow chart offers around an object: the objects and the flows
// a user may go on to, and the object's explanation.
const char* TAS148()
{
    return R"(
table TAS148  related objects and flows of the objects in the flow charts
  ID                  identity
  ObjectNo            int
  RelevancyObjectList text(500)
  RelevancyFlowList   text(500)
  Exp                 memo
  index ObjectNo
)";
}

} // namespace orvia::schema::account
