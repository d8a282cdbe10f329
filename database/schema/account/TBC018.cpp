#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which lend-out line a delivery line sold and which lend-return line gave it
// back on paper. Each bill of a link is named by kind and number: the selling
// bill's kind tells a delivery's links from a requisition's of the same
// number, and the lend kinds share TBC009 with numberings of their own.
const char* TBC018()
{
    return R"(
table TBC018  links of lend-out lines, the delivery lines that sold them and their lend-return lines
  writer 2460 a delivery of lent goods keeps its links
  writer 2920 a requisition of lent goods keeps its links
  writer 2905 a linked sale of borrowed goods keeps its links
  ID                  identity                      "序号"
  SellBlKindNo        text(30)                      "销货单据类型"
  BlnBlKindNo         text(30)                      "借出单据类型"
  BlnBN               text(30)                      "借出单号"
  BlnRowMark          int                           "借出行标识"
  SellBN              text(30)                      "销货单号"
  SellRowMark         int                           "销货行标识"
  SellNum             decimal(18,4)                 "销货数量"
  ReturnInBlKindNo    text(30)                      "还入单据类型"
  ReturnInBN          text(30)                      "还入单号"
  ReturnInRowMark     int                           "还入行标识"
  index SellBlKindNo, SellBN
  index BlnBlKindNo, BlnBN, BlnRowMark
  index ReturnInBlKindNo, ReturnInBN
)";
}

} // namespace orvia::schema::account
