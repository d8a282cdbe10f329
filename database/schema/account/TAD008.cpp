#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The roles a person of an external unit may hold: one shared tree.
const char* TAD008()
{
    return R"(
table TAD008  roles of the persons of external units
  ID                  identity
  PartNo              text(20) key
  PartName            text(50)
  ParentPartNo        text(20)
  ParentPartName      text(50)
  NoPath              text(500)
  NamePath            text(500)
  ListSn              int
  index NoPath
)";
}

} // namespace orvia::schema::account
