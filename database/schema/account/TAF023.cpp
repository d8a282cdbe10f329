#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The links of companies to company classes, one class per class group.
const char* TAF023()
{
    return R"(
table TAF023  company class links
  owner 1906
  ID                  identity
  BlNo                int
  ComNo               text(20)
  ComClsNo            text(20)
  ListSn              int
  index ComNo
  index ComClsNo
)";
}

} // namespace orvia::schema::account
