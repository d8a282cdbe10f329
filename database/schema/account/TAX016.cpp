/*
 * Declares the education types that VAX003_1 reads for their names; its state column is
 * Start1State, not StopUseState as in TAX015.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX016()
{
    return R"(
table TAX016  education types
  ID                  identity
  EducateTypeNo       text(20) key  "教育类型编码"
  EducateTypeName     text(50)  "教育类型名称"
  EducateTypeCode     text(20)  "教育类型简称"
  Start1State         bit default 1
  ListSn              int
  unique EducateTypeName
  unique EducateTypeCode
)";
}

} // namespace orvia::schema::account
