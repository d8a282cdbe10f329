/*
 * Declares three menu pictures per product as binary columns; no unique rule limits a product to
 * one row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS102()
{
    return R"(
table TAS102  pictures of a product's picture menu
  ID                  identity
  PrdNo               text(20)
  CurrencyButtonPicture binary
  EditionPicture      binary
  ReturnPicture       binary
)";
}

} // namespace orvia::schema::account
