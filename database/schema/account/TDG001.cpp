#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of facilities lent to staff, and whether a kind's facilities have
// several use numbers or stand each for one.
const char* TDG001()
{
    return R"(
table TDG001  facility kinds
  owner 20203
  ID                  identity
  EstablishmentKindNo text(20) key  "种类编号"
  EstablishmentKindCode text(50)  "简称"
  EstablishmentKindName text(100)  "名称"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  IfStartUsedNo       bit default 1  "包含使用号"
  unique EstablishmentKindCode
  unique EstablishmentKindName

view VDG001  the facility kinds
  ID                  int
  EstablishmentKindNo text(20)  "种类编号"
  EstablishmentKindCode text(50)  "简称"
  EstablishmentKindName text(100)  "名称"
  StartState          bit       "启用"
  ListSn              int       "序号"
  IfStartUsedNo       bit       "包含使用号"
  as
    SELECT ID, EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, IfStartUsedNo FROM TDG001
)";
}

} // namespace orvia::schema::account
