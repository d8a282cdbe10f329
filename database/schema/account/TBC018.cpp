#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which lend-out line a delivery line sold and which lend-return line gave it
// back on paper. The selling bill's kind tells a delivery's links from a
// requisition's of the same number.
const char* TBC018()
{
    return R"(
table TBC018  links of lend-out lines, the delivery lines that sold them and their lend-return lines
  writer 2460 a delivery of lent goods keeps its links
  writer 2920 a requisition of lent goods keeps its links
  ID                  identity
  SellBlKindNo        text(30)
  BlnBN               text(30)
  BlnRowMark          int
  SellBN              text(30)
  SellRowMark         int
  SellNum             decimal(18,4)
  ReturnInBN          text(30)
  ReturnInRowMark     int
  index SellBlKindNo, SellBN
  index BlnBN, BlnRowMark
)";
}

} // namespace orvia::schema::account
