#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX016()
{
    return R"(
table TAX016  education types
  ID                  identity
  EducateTypeNo       text(20) key
  EducateTypeName     text(50)
  EducateTypeCode     text(20)
  Start1State         bit default 1
  ListSn              int
  unique EducateTypeName
  unique EducateTypeCode
)";
}

} // namespace orvia::schema::account
