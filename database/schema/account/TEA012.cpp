#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TEA012()
{
    return R"(
table TEA012  components of the bills of materials
  ID                  identity
  BOMNo               text(20)
  InclusivePrdNo      text(20)
  Quantity            decimal(18,4)
  index BOMNo
)";
}

} // namespace orvia::schema::account
