/*
 * Names the product classes shown as pages of the product switch; the suites in TAS081 carry a
 * class in PrdClsNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS121()
{
    return R"(
table TAS121  product classes of the account set's menu suites: the pages of the product switch
  ClsNo               text(20) key
  ClsName             text(100)
  Exp                 memo
  ListSn              int
)";
}

} // namespace orvia::schema::account
