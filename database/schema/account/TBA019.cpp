#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA019()
{
    return R"(
table TBA019  which requisition line went into which plan or order line; a line is taken once
  owner 2101, 2102
  writer 2201 a goods receipt made from requisitions keeps its links
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  TBA010RowMark       int
  ShiftOutBlKindNo    text(30)
  ShiftOutBlNo        text(30)
  ShiftOutBlRowMark   int
  RelevancyNum        float
  unique BlKindNo, BlNo, TBA010RowMark
  index ShiftOutBlKindNo, ShiftOutBlNo
)";
}

} // namespace orvia::schema::account
