/*
 * Declares the duty types that VAX005_1 reads to name a duty by its DutyTypeNo; neither a name nor
 * a code may repeat.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX009()
{
    return R"(
table TAX009  duty types
  ID                  identity
  DutyTypeNo          text(20) key  "职务类型编码"
  DutyName            text(50)  "职务类型名称"
  DutyCode            text(20)  "职务类型简称"
  StopUseState        bit default 1
  ListSn              int
  unique DutyName
  unique DutyCode
)";
}

} // namespace orvia::schema::account
