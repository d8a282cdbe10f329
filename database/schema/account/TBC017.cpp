/*
 * Supplies the schema text of the stock table, whose unique key allows a single row for each
 * company, depot and product, with quantity and cost defaulting to 0.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC017()
{
    return R"(
table TBC017  stock per company, depot and product
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  SepDepotStNum       float default 0
  SepDepotStCost      money default 0
  StCostPrice         money default 0
  MinSalePrc          decimal(19,4)
  unique ComNo, DepotNo, PrdWithinNo
)";
}

} // namespace orvia::schema::account
