/*
 * Declares the licensed systems of each product; a system licensed for two products takes two
 * rows, found by PrdNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS083()
{
    return R"(
table TAS083  systems of the products as licensed: the systems whose objects a product may use
  ID                  identity
  SysNo               text(20)
  ParentSysNo         text(20)
  PrdNo               text(20)
  index PrdNo
)";
}

} // namespace orvia::schema::account
