#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBB019()
{
    return R"(
table TBB019  the products of a planned-price bill
  detail of TBB018
  ID                  identity
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  TxPlanPrice         decimal(19,4)
  UnTxPlanPrice       decimal(19,4)
  BlKindNo            text(20)
  CostPrice           decimal(19,4)
  StockNum            decimal(19,4)
  index BlNo
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
