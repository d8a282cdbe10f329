#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF078()
{
    return R"(
table TAF078  product kits: a named set of products with its price
  WholePrdNo          text(20) key
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money default 0
  Memo                text(500)

view VAF078  the product kits
  WholePrdNo          text(20)
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money
  Memo                text(500)
  as
    SELECT WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc, Memo FROM TAF078
)";
}

} // namespace orvia::schema::account
