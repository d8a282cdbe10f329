#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBD009()
{
    return R"(
table TBD009  serial numbers of the delivered equipment
  PrdListNo           text(50) key
  TBD008ID            int
  UsedDept            text(20)
  UsedMan             text(20)
  EquipmentSysNo      text(20)
  StopUseState        bit default 1
  index TBD008ID
  index EquipmentSysNo
)";
}

} // namespace orvia::schema::account
