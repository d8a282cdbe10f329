#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBD007()
{
    return R"(
table TBD007  equipment registrations: the equipment delivered to a customer
  EquipmentRegNo      text(20) key
  UserNo              text(20)
)";
}

} // namespace orvia::schema::account
