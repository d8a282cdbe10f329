/*
 * Returns the schema text of table TAS081, keyed by MenuSuiteNo and indexed by GroupingNo, where
 * UserDefaultMark is 0 unless a row sets it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::sysdb {

const char* TAS081()
{
    return R"(
table TAS081  menu suites of the products
  MenuSuiteNo         text(20) key
  MenuSuiteName       text(100)
  GroupingNo          text(20)
  MenuType            int
  PrdNo               text(20)
  SQLScript           memo
  UserDefaultMark     bit default 0
  Descr               memo
  PrdClsNo            text(20)
  CfgMan              text(20)
  CfgTime             datetime
  index GroupingNo
)";
}

} // namespace orvia::schema::sysdb
