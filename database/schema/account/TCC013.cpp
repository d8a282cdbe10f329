#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC013()
{
    return R"(
table TCC013  out-account entries of bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OutAccountNo        text(30)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
