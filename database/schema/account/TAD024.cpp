#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The grades of each kind of satisfaction.
const char* TAD024()
{
    return R"(
table TAD024  satisfaction grades of each kind
  ID                  identity
  WellNo              text(20) key  "满意度编号"
  WellKindNo          text(20)  "满意度种类"
  WellName            text(50)  "满意度"
  StopUseState        bit default 1
  index WellKindNo
)";
}

} // namespace orvia::schema::account
