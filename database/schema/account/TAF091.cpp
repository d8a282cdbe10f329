#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF091()
{
    return R"(
table TAF091  purchase kits: the bought goods a product the company makes needs with it (a product may have several)
  ID                  identity
  StockMatchNo        text(30) not null
  PrdWithinNo         text(20)
  RecManNo            text(20)
  RecDt               datetime
  AuditManNo          text(20)
  AuditDt             datetime
  ListSn              int
  Memo                text(500)
  unique StockMatchNo
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
