#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC034()
{
    return R"(
table TBC034  assembly bills
  BlNo                text(30) key
  BlKindNo            text(30)
  PrdWithinNo         text(20)
  AssembleBN          text(30)
  index AssembleBN
)";
}

} // namespace orvia::schema::account
