#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The target customer kind each unit is aimed at; a unit has at most one.
const char* TAF073()
{
    return R"(
table TAF073  the target customer kind of a unit
  writer 1506 the unit's delete takes its kind row
  writer 1545 the unit's delete takes its kind row
  ID                  identity
  DCustKindNo         text(20)
  CAUnitNo            text(20)
  index CAUnitNo
  index DCustKindNo
)";
}

} // namespace orvia::schema::account
