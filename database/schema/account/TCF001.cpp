#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The equipment bills whose rows (TCF002) register pieces of equipment, and
// the system numbers of the units those rows brought (TCF003): what the
// system-number picker offers. Only the columns the client reads and joins on.
const char* TCF001()
{
    return R"(
table TCF001  equipment bills
  BlNo                text(20) key
)";
}

const char* TCF002()
{
    return R"(
table TCF002  equipment rows of a bill: one piece of equipment and its number of units
  ID                  identity
  BlNo                text(20)
  RowNo               int
  RowMark             int
  BankrollEquipmentNo text(20)
  PrdWithinNo         text(20)
  Num                 float
  InDt                datetime
  ShiftToBlRowMark    int
  Memo                text(500)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  Type                int
  Sum                 money
  index BlNo
)";
}

const char* TCF003()
{
    return R"(
table TCF003  equipment units by their system number, with the bill row they came by
  EquipmentSysNo      text(20) key
  BlNo                text(20)
  RowMark             int
  EquipmentNo         text(20)
  UsedState           int
  EquipmentCfgMessage text(500)
  index BlNo
)";
}

} // namespace orvia::schema::account
