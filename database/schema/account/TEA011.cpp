#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TEA011()
{
    return R"(
table TEA011  bills of materials: the finished product of each
  BOMNo               text(20) key
  PrdWithinNo         text(20)
  BOMLayerNum         int default 0
  index PrdWithinNo
)";
}

} // namespace orvia::schema::account
