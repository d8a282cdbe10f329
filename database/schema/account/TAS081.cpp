/*
 * Declares menu suites, each with its whole script in one memo field. MenuSuiteNo has a plain
 * index, so the schema does not stop two rows with the same number; ID tells them apart.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS081()
{
    return R"(
table TAS081  menu suites of the account set: a product's whole menu configuration as one script
  ID                  identity
  MenuSuiteNo         text(20)
  MenuSuiteName       text(50)
  SQLScript           memo
  Descr               text(500)
  CfgMan              text(20)
  CfgTime             datetime
  BrowseData          memo
  ListSn              int
  GroupingNo          text(20)
  MenuType            int
  PrdNo               text(20)
  PrdClsNo            text(20)
  index MenuSuiteNo
)";
}

} // namespace orvia::schema::account
