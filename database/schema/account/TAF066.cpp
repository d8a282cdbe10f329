#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF066()
{
    return R"(
table TAF066  departments
  DeptNo              text(20) key
  DeptCode            text(20)
  DeptNm              text(100)
  UP                  text(20)
  NoPath              text(200)
  NamePath            text(400)
  ListSn              int
  StopUseState        bit default 1
  unique DeptCode
)";
}

} // namespace orvia::schema::account
