#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The five kinds of measured pay formula (reference rows; what a kind does is
// fixed by its code).
const char* TCE021()
{
    return R"(
table TCE021  measured pay formula kinds
  owner 3920
  ExpressionsNo       text(10) key  "公式类型"
  ExpressionsName     text(50)  "公式类型名称"
  ExpressionsExp      text(500)  "公式说明"
)";
}

} // namespace orvia::schema::account
