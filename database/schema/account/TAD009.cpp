/*
 * Returns the schema text of the duty list, in which both the number and the name of a duty must
 * be unique.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD009()
{
    return R"(
table TAD009  duties of the persons of external units
  ID                  identity
  DutyNo              text(20) key
  DutyName            text(50)
  StopUseState        bit default 1
  unique DutyName
)";
}

} // namespace orvia::schema::account
