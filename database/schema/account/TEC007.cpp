#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the qualified goods of a receipt line consumed, per component, at
// the company's stock cost. VEC001_02 lists the direct materials drawn into
// production (issues less returns) and put out of it (consumed by receipts
// less their returns, scrapped), one row a bill line.
const char* TEC007()
{
    return R"(
table TEC007  what the qualified goods of a receipt line consumed, per component
  detail of TEC005
  ID                  identity
  BlKindNo            text(20) default 'TEC005'
  BlNo                text(20)
  FinishedPrdInStRowMark int
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  MainMeasUnitNo      text(20)                      "单位"
  Num                 decimal(18,4)                 "消耗数量"
  CostSum             money                         "消耗成本"
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
