#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opening stock per company and product that the opening entries sum.
const char* TBC020()
{
    return R"(
table TBC020  opening stock per company and product, summed over the entries of its depots (the server's entry procedure writes it)
  ID                  identity
  ComNo               text(30)
  PrdWithinNo         text(30)
  Dt                  datetime
  StNum               float default 0
  StCost              money default 0
  unique ComNo, PrdWithinNo, Dt
)";
}

} // namespace orvia::schema::account
