#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What a system of a product is for (SysNo "0": the product itself).
const char* TAS184()
{
    return R"(
table TAS184  descriptions of the systems per product
  ID                  identity
  PrdNo               text(20)
  SysNo               text(20)
  SysExp              text(4000)
  index PrdNo, SysNo
)";
}

} // namespace orvia::schema::account
