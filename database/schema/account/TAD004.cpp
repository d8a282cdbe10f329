#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD004()
{
    return R"(
table TAD004  administrative areas: a tree by ParentAreaNo
  AdminAreaNo         text(20) key
  AdminAreaName       text(100)
  ParentAreaNo        text(20)
  NoPath              text(400)
  ListSn              int
)";
}

} // namespace orvia::schema::account
