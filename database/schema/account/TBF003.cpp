#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Receipt and payment conditions of contract stages; system rows are fixed.
const char* TBF003()
{
    return R"(
table TBF003  receipt and payment conditions of contract stages
  ID                  identity
  CondNo              text(20) key  "条件代码"
  CondName            text(50)
  CondCode            text(20)  "条件简称"
  SysMark             bit default 0  "系统数据"
  unique CondName
  unique CondCode
)";
}

} // namespace orvia::schema::account
