#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF306()
{
    return R"(
table TAF306  the kinds of serial number kept for products managed by serial number
  owner 1511
  ID                  identity
  ListNo              text(20) not null
  ListName            text(50)
  unique ListNo

view VAF306  the serial-number kinds
  ID                  int
  ListNo              text(20)
  ListName            text(50)
  as
    SELECT ID, ListNo, ListName FROM TAF306
)";
}

} // namespace orvia::schema::account
