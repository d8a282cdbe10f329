#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which sales-delivery line became which equipment line: a delivery line is
// registered once, and a registration with links keeps the lines the
// deliveries gave it.
const char* TAD041()
{
    return R"(
table TAD041  links of sales-delivery lines to the equipment lines registered from them
  ID                  identity
  SellBN              text(30)  "销货单号"
  SellBillRowMark     int
  EquipmentRegNo      text(20)  "登记号"
  EquipmentRegRowMark int
  unique SellBN, SellBillRowMark
  index EquipmentRegNo
)";
}

} // namespace orvia::schema::account
