#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The target customer kinds and which kind each unit is aimed at. A kind's
// managers are a comma list of employee numbers; an empty list lets every
// operator use it. A unit has at most one kind.
const char* TAF072()
{
    return R"(
table TAF072  target customer kinds
  ID                  identity
  DCustKindNo         text(20) key
  DCustKindCode       text(50)
  DCustKindName       text(100)
  ManageManList       text(2000)
  Memo                text(500)
  unique DCustKindName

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
