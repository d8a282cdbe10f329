#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The standard price of each assessment type.
const char* TCE016()
{
    return R"(
table TCE016  standard price of each assessment type
  owner 3922
  ID                  identity
  AssessTypeNo        text(20)  "考核类型"
  Price               decimal(19,4)  "单价"
  index AssessTypeNo
)";
}

} // namespace orvia::schema::account
