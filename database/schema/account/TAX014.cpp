#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX014()
{
    return R"(
table TAX014  education degrees
  writer 1903/201 the employee import adds the degrees its rows name
  ID                  identity
  KnowledgeNo         text(20) key
  KnowledgeName       text(50)
  KnowledgeCode       text(20)
  StopUseState        bit default 1
  ListSn              int
  unique KnowledgeName
  unique KnowledgeCode
)";
}

} // namespace orvia::schema::account
