#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bill kinds linked to a receipt and payment kind: GathPayTypeNo holds the
// kind's number. A bill kind belongs to one kind at most, which the unique
// index keeps whatever the client offered.
const char* TAC018()
{
    return R"(
table TAC018  bill kinds of the receipt and payment kinds
  owner 3000
  id                  identity
  GathPayTypeNo       text(20)       "收付种类"
  BlKindNo            text(30)       "单据种类"
  unique BlKindNo
  index GathPayTypeNo

view VAC018  bill kinds of the receipt and payment kinds with their names
  id                  int
  GathPayTypeNo       text(20)
  BlKindNo            text(30)
  BlKindName          text(100)      "已关联单据种类"
  as
    SELECT L.id, L.GathPayTypeNo, L.BlKindNo, B.BlKindName FROM TAC018 L LEFT OUTER JOIN TAS030 B ON B.BlKindNo = L.BlKindNo
)";
}

} // namespace orvia::schema::account
