/*
 * Declares the education degrees under a text key; a degree the employee import adds must not
 * repeat the name or code of an existing one.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX014()
{
    return R"(
table TAX014  education degrees
  writer 1903/201 the employee import adds the degrees its rows name
  ID                  identity
  KnowledgeNo         text(20) key  "学历编码"
  KnowledgeName       text(50)  "学历名称"
  KnowledgeCode       text(20)  "学历简称"
  StopUseState        bit default 1
  ListSn              int
  unique KnowledgeName
  unique KnowledgeCode
)";
}

} // namespace orvia::schema::account
