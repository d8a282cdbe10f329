#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF064()
{
    return R"(
table TAF064  product brands
  PrdBrdNo            text(20) key
  PrdBrdCode          text(20)
  PrdBrdNm            text(100)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
