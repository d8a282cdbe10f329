/*
 * Declares the political status codes under a text key; two rows cannot share a name or a code,
 * but may share a ListSn.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX012()
{
    return R"(
table TAX012  political status
  ID                  identity
  PolityVisageNo      text(20) key  "政治面貌编码"
  PolityVisageName    text(50)  "政治面貌名称"
  PolityVisageCode    text(20)  "政治面貌简称"
  StopUseState        bit default 1
  ListSn              int
  unique PolityVisageName
  unique PolityVisageCode
)";
}

} // namespace orvia::schema::account
