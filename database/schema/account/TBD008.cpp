#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBD008()
{
    return R"(
table TBD008  equipment rows of a registration
  detail of TBD007
  ID                  identity
  EquipmentRegNo      text(20)
  EquipmentNo         text(20)
  Num                 decimal(18,4) default 0
  GuaranteeStartDt    datetime
  GuaranteeCourse     datetime
  index EquipmentRegNo
)";
}

} // namespace orvia::schema::account
