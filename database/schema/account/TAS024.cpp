#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The adjust types of the stock adjustments, "TJ" 调减 and "TZ" 调增.
const char* TAS024()
{
    return R"(
table TAS024  the adjust types of the stock adjustments
  AdjTypeNo           text(10) key                  "调整类型"
  AdjTypeCode         text(20)                      "调整类型编码"
  AdjTypeName         text(50)                      "调整类型名称"
  StopUseState        int default 1                 "使用状态"
)";
}

} // namespace orvia::schema::account
