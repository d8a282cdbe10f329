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
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  BankrollEquipmentNo text(20)  "设备编码"
  PrdWithinNo         text(20)  "商品"
  Num                 float     "数量"
  InDt                datetime  "购置日期"
  ShiftToBlRowMark    int
  Memo                text(500) "备注"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  Type                int       "型号"
  Sum                 money     "金额"
  detail of TCD003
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
