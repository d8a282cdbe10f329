#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF075()
{
    return R"(
table TAF075  brand-classes: a brand and a product class
  BrdClsNo            text(20) key
  BrdClsCode          text(20)
  BrdClsName          text(100)
  BrdNo               text(20)
  ClsNo               text(20)
  PlanMark            bit default 0
  StopUseState        bit default 1
  index BrdNo
  index ClsNo
)";
}

} // namespace orvia::schema::account
