/*
 * Declares how bills book on stock and what they booked: StockBillLeg names, per bill kind and
 * leg, the table and columns to read, and StockLedger keeps the resulting quantities and costs per
 * bill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* Stock()
{
    // A bill kind may use a LegNo once only, while StockLedger's index is not unique, so one bill
    // can hold several booked rows.
    return R"(
table StockBillLeg  what the bills of a kind book on real-time stock: one row per leg
  BlKindNo            text(30) not null
  LegNo               int not null
  MasterTable         text(50) not null
  LineTable           text(50)
  BillNoColumn        text(50) default 'BlNo'
  ComColumn           text(60)
  DepotColumn         text(60) not null
  ProductColumn       text(60) not null
  QuantityColumn      text(60) not null
  CostColumn          text(60)
  Direction           int default 1
  ConditionColumn     text(60)
  ConditionValue      text(30)
  unique BlKindNo, LegNo

table StockLedger  what each bill booked on real-time stock
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4)
  Cost                money
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
