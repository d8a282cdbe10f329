#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The use numbers of facilities: the places that are each lent to one
// employee at a time. Only the data server writes their use state.
const char* TDG005()
{
    return R"(
table TDG005  use numbers of facilities
  owner 20204
  ID                  identity
  EstablishmentNo     text(20)  "设施编号"
  UsedNoNo            text(20) key  "使用号编号"
  UsedNoName          text(100) "使用号"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  UsedStateNo         int default 0  "使用状态"
  unique EstablishmentNo, UsedNoName where UsedNoName <> ''
  index EstablishmentNo
)";
}

} // namespace orvia::schema::account
