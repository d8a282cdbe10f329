/*
 * Returns the schema text of the purchase, sales and inventory affairs; a row added without
 * StopUseState gets 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS065()
{
    return R"(
table TAS065  business affairs of purchase, sales and inventory, in use or stopped
  AffairNo            text(20) key
  AffairName          text(50)
  StopUseState        bit default 1
  ListSn              int
)";
}

} // namespace orvia::schema::account
