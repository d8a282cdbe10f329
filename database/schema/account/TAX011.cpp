/*
 * Declares the nations under a text key; as names and codes are unique, a nation the import adds
 * needs a name and code not yet taken.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX011()
{
    return R"(
table TAX011  nations
  writer 1903/201 the employee import adds the nations its rows name
  ID                  identity
  NationNo            text(20) key  "民族编码"
  NationName          text(50)  "民族名称"
  NationCode          text(20)  "民族简称"
  StopUseState        bit default 1
  ListSn              int
  unique NationName
  unique NationCode
)";
}

} // namespace orvia::schema::account
