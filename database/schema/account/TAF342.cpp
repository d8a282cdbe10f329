#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF342()
{
    return R"(
table TAF342  bills being saved
  shared the marker a running save of any bill puts on its bill
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
