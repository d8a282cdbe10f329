/*
 * Returns the schema text of the facility classes, whose stored paths VDG001_all and the facility
 * views put behind their kind's own path.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The classes of facilities, a tree under each kind.
const char* TDG002()
{
    // Names and codes are unique within a kind, so two kinds may share them. The condition on the
    // code lets several classes leave it empty.
    return R"(
table TDG002  facility classes
  owner 20203
  ID                  identity
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentClsNo  text(20) key  "类别编号"
  EstablishmentClsCode text(50)  "简称"
  EstablishmentClsName text(100)  "名称"
  ParentClsNo         text(20)  "上级类别"
  NoPath              text(500)
  NamePath            text(1000) "类别路径"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  unique EstablishmentKindNo, EstablishmentClsName
  unique EstablishmentKindNo, EstablishmentClsCode where EstablishmentClsCode <> ''
  index NoPath
  index ParentClsNo
)";
}

} // namespace orvia::schema::account
