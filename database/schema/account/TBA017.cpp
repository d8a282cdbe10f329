/*
 * Supplies the schema text of the plan-to-order links, indexed for finding them from an order or
 * from a plan line.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA017()
{
    return R"(
table TBA017  what each purchase order line took from each purchase plan line
  owner 2101
  ID                  identity
  PlanBN              text(30)
  PlanRowMark         int
  StockBN             text(30)
  StockRowMark        int
  StockNum            float
  index StockBN
  index PlanBN, PlanRowMark
)";
}

} // namespace orvia::schema::account
