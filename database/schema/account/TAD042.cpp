#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of satisfaction a customer grades a service by.
const char* TAD042()
{
    return R"(
table TAD042  satisfaction kinds
  ID                  identity
  WellKindNo          text(20) key  "满意度种类编号"
  WellKindName        text(50)  "满意度种类"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
