#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The condition fields whose value each path of a flow chooses.
const char* TAW029()
{
    return R"(
table TAW029  path condition fields of flows
  ID                  identity
  GroupingNo          text(20)
  CondField           text(50)
  index GroupingNo
)";
}

} // namespace orvia::schema::account
