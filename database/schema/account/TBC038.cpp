/*
 * Declares the table that remembers one storage place for each product in a company's depot.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC038()
{
    // The unique triple lets the listed writers share one row: a later save has to replace
    // DepositaryNo on it, because a second insert for the same company, depot and product fails.
    return R"(
table TBC038  default storage place per company, depot and product
  writer 2127/201 a new storage-place move sets its products' places
  writer 2127/203 a changed storage-place move sets its new and changed products' places
  writer 3211/201 a new stock-in remembers where its products were put
  writer 3211/203 a changed stock-in remembers where its products were put
  writer 2842/201 a new opening-stock bill remembers where its products lie
  writer 2842/203 a changed opening-stock bill remembers where its products lie
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  DepositaryNo        text(30)
  unique ComNo, DepotNo, PrdWithinNo
)";
}

} // namespace orvia::schema::account
