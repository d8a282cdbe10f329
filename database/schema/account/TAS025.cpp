#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of money received and paid ("1" to "4"); CAMark says whether a
// kind's bills are current-account business and so enter the pool. Kind "4"
// is the business outside the current accounts: its mark stays off.
const char* TAS025()
{
    return R"(
table TAS025  collection and payment kinds
  owner 3000
  GathPayKindNo       text(20) key   "收付种类编码"
  GathPayKindCode     text(20)       "收付种类简称"
  GathPayKindName     text(50)       "收付种类名称"
  CAMark              bit default 0  "往来标识"
  ListSn              int            "序号"
)";
}

} // namespace orvia::schema::account
