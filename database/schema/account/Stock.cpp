#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* Stock()
{
    return R"(
table StockBillKind  what the bills of a kind book on real-time stock
  BlKindNo            text(30) key
  MasterTable         text(50)
  DetailTable         text(50)
  Direction           int default 1

table StockSetting  stock settings per depot
  DepotNo             text(30) key
  AllowNegativeStock  bit default 0

table StockLedger  what each bill booked on real-time stock
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4)
  index BlKindNo, BlNo

table StockBalance  real-time stock per depot and product
  ID                  identity
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4) default 0
  unique DepotNo, PrdWithinNo
)";
}

} // namespace orvia::schema::account
