#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The levels a flow's paths pass.
const char* TAW028()
{
    return R"(
table TAW028  flow levels
  ID                  identity
  GroupingNo          text(20)
  HandleNo            int
  index GroupingNo
)";
}

} // namespace orvia::schema::account
