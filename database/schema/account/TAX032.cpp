/*
 * Returns the schema text of a code table in which ConnectsNo, not the identity, is the key, and
 * name and short code are each unique too.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX032()
{
    return R"(
table TAX032  kinds of social relation
  ID                  identity
  ConnectsNo          text(20) key  "社会关系编码"
  ConnectsName        text(50)  "社会关系名称"
  ConnectsCode        text(20)  "社会关系简称"
  StopUseState        bit default 1
  ListSn              int
  unique ConnectsName
  unique ConnectsCode
)";
}

} // namespace orvia::schema::account
