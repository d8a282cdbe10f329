#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD040()
{
    return R"(
table TAD040  fixed assets and equipment
  EquipmentNo         text(20) key
  EquipmentCode       text(50)
  EquipmentName       text(200)
  BankrollTypeNo      text(20)
  BankrollMark        bit default 0
  EquipmentMark       bit default 0
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
