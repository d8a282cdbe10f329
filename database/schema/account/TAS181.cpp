/*
 * Names a switched-off grid field by product, form, table and field; the index narrows a search to
 * one form of one product.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS181()
{
    return R"(
table TAS181  grid fields switched off per product
  ID                  identity
  PrdNo               text(20)
  FormsNo             text(100)
  TableNo             text(100)
  FieldNo             text(100)
  index PrdNo, FormsNo
)";
}

} // namespace orvia::schema::account
