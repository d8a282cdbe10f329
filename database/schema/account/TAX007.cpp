#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX007()
{
    return R"(
table TAX007  posts
  ID                  identity
  PostNo              text(20) key
  PostName            text(50)
  PostCode            text(20)
  StopUseState        bit default 1
  ListSn              int
  unique PostName
  unique PostCode
)";
}

} // namespace orvia::schema::account
