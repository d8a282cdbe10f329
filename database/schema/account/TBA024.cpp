#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA024()
{
    return R"(
view VBA024  the rebate bills with their verification number (promises join them with their own)
  BlKindNo            text(30)
  BlNo                text(30)
  RtnVerifyNo         int
  as
    SELECT BlKindNo, BlNo, RtnVerifyNo FROM TBA006
)";
}

} // namespace orvia::schema::account
