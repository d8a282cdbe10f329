#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bank's area codes: the four characters a payee's account number
// carries name the province and city a payment file gives for it.
const char* TAC035()
{
    return R"(
table TAC035  area codes of the bank
  ID                  identity
  AreaNo              text(4)    "地区代码"
  ProvinceName        text(20)   "省份"
  CityName            text(20)   "城市"
  unique AreaNo
)";
}

} // namespace orvia::schema::account
