#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fixed conditions of a flow: one value per field for all its paths.
const char* TAW027()
{
    return R"(
table TAW027  flow conditions
  ID                  identity
  GroupingNo          text(20)
  CondField           text(50)
  CondValue           text(4000)
  index GroupingNo
)";
}

} // namespace orvia::schema::account
