#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A link's BlKindNo and BlNo are the requisition's, not the order's or the
// plan's that takes its line: no object owns the rows by their kind, and each
// bill that takes requisition lines writes them.
const char* TBA019()
{
    return R"(
table TBA019  which requisition line went into which plan or order line; a line is taken once
  writer 2101 a purchase order made from requisitions keeps its links
  writer 2102 a purchase plan made from requisitions keeps its links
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
