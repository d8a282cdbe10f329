#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF090()
{
    return R"(
table TAF090  the prices suppliers offer for products
  owner 1511
  ID                  identity
  SplNo               text(20)
  PrdWithinNo         text(20)
  Prc                 money
  EconomyBatch        float
  index SplNo, PrdWithinNo
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
