/*
 * Returns the declaration of supplier offers.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF090()
{
    // The unique pair starts with SplNo, so the separate index serves a search by product alone.
    return R"(
table TAF090  the prices suppliers offer for products, and their economic batches (one row per supplier and product)
  owner 1525
  ID                  identity
  SplNo               text(20) not null
  PrdWithinNo         text(20) not null
  Prc                 money
  EconomyBatch        float
  unique SplNo, PrdWithinNo
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
