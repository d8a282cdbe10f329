#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The administrative areas: one tree, each row with the paths of numbers and
// names from the top down to itself ("/0001/0005/").
const char* TAD004()
{
    return R"(
table TAD004  administrative areas: a tree by ParentAreaNo
  writer 1903/201 the employee import adds the native places its rows name
  ID                  identity
  AdminAreaNo         text(20) key
  AdminAreaName       text(50)
  AdminAreaCode       text(20)
  AdminAreaStandardNo text(50)
  SectionNo           text(20)
  ParentAreaNo        text(20)
  NoPath              text(500)
  NamePath            text(500)
  StopUseState        bit default 1
  ListSn              int
  areaLevelNo         int
  index NoPath
  index ParentAreaNo
)";
}

} // namespace orvia::schema::account
