#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The approval paths: one row per path and condition field; an empty value
// lets any value of the bill pass.
const char* TAQ014()
{
    return R"(
table TAQ014  approval paths and their condition values
  ID                  identity
  ObjectNo            int
  CondGroupNo         int
  CondField           text(50)
  CondFieldValue      text(4000)
  GroupingNo          text(20)
  index ObjectNo, CondGroupNo
  index GroupingNo
)";
}

} // namespace orvia::schema::account
