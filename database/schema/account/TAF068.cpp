#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF068()
{
    return R"(
table TAF068  products
  PrdWithinNo         text(20) key
  PrdCode             text(50)
  PrdName             text(200)
  BrdClsNo            text(20)
  PrdCatenaNo         text(20)
  FinishedProductMark bit default 0
  PartsMark           bit default 0
  StopUseState        bit default 1
  index BrdClsNo
  index PrdCatenaNo
)";
}

} // namespace orvia::schema::account
