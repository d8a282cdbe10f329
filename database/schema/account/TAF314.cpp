#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF314()
{
    return R"(
table TAF314  importance degrees
  ImportDegreeNo      text(20) key  "重要程度编码"
  ImportDegreeCode    text(20)
  ImportDegreeName    text(50)  "重要程度名称"
  StopUseState        bit default 1
  ListSn              int  "显示序号"

view VAF314  importance degrees in their display order
  ImportDegreeNo      text(20)  "重要程度编码"
  ImportDegreeName    text(50)  "重要程度名称"
  ListSn              int  "显示序号"
  StopUseState        bit
  as
    SELECT ImportDegreeNo, ImportDegreeName, ListSn, StopUseState FROM TAF314
)";
}

} // namespace orvia::schema::account
