/*
 * Returns the declaration that assigns products to purchase classes; a second row for a product
 * breaks the unique rule.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF088()
{
    return R"(
table TAF088  the purchase class of a product (one at most)
  owner 1519
  ID                  identity
  PrdWithinNo         text(20)
  StockClsNo          text(20)
  unique PrdWithinNo
  index StockClsNo
)";
}

} // namespace orvia::schema::account
