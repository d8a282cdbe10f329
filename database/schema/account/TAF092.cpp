#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF092()
{
    return R"(
table TAF092  the lines of the purchase kits: a bought product and how many of it one set needs
  detail of TAF091
  ID                  identity
  StockMatchNo        text(30) not null
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  RationNum           float
  Memo                text(500)
  index StockMatchNo, RowMark
)";
}

} // namespace orvia::schema::account
