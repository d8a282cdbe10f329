#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of stock goods a fund setting names.
const char* TCB023()
{
    return R"(
table TCB023  stock-goods types of the fund settings
  StockGoodsTypeNo    text(20) key
  StockGoodsTypeCode  text(20)
  StockGoodsTypeName  text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
