#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA010()
{
    return R"(
table TCA010  budget adjustment bills
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  BlProcStateNo       text(20)
  index BlNo
)";
}

} // namespace orvia::schema::account
