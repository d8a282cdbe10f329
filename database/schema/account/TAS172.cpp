#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The operations the flow chart offers beside an operation node, in ListSn order.
const char* TAS172()
{
    return R"(
table TAS172  related operations of the operations in the flow charts
  ID                  identity
  ObjectNo            text(20)
  HandleNo            text(20)
  RelevancyHandleNo   text(20)
  ListSn              int
  index ObjectNo, HandleNo
)";
}

} // namespace orvia::schema::account
