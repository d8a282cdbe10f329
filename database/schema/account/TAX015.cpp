/*
 * Declares the levels that VAX001_1 reads to name an employee's grade by its LeveledNo; name and
 * code are each unique.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX015()
{
    return R"(
table TAX015  levels
  ID                  identity
  LeveledNo           text(20) key  "级别编码"
  LeveledName         text(50)  "级别名称"
  LeveledCode         text(20)  "级别简称"
  StopUseState        bit default 1
  ListSn              int
  unique LeveledName
  unique LeveledCode
)";
}

} // namespace orvia::schema::account
