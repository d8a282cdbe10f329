#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS025()
{
    return R"(
table TAS025  collection and payment kinds
  GathPayKindNo       text(20) key
  GathPayKindCode     text(20)
  GathPayKindName     text(50)
  CAMark              bit default 0
  ListSn              int
)";
}

} // namespace orvia::schema::account
