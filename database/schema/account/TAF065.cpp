#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF065()
{
    return R"(
table TAF065  product series
  PrdCatenaNo         text(20) key
  PrdCatenaCode       text(20)
  PrdCatenaName       text(100)
  BrdClsNo            text(20)
  StopUseState        bit default 1
  index BrdClsNo
)";
}

} // namespace orvia::schema::account
