#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What a day of a bill type may cost an employee of a level in a city of a level.
const char* TCA021()
{
    return R"(
table TCA021  travel standards
  writer 3734/204 a deleted city level takes its standards along
  writer 3735/204 a deleted expense level takes its standards along
  ID                  identity
  ExpenseLeveledNo    text(20)  "费用级别"
  BillNo              text(20)  "票据类型"
  CityLeveledNo       text(20)  "城市级别"
  StandardSum         money  "标准金额"
  unique ExpenseLeveledNo, BillNo, CityLeveledNo
)";
}

} // namespace orvia::schema::account
