#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fund receipt and payment types (收付类型) a receipt or payment names.
const char* TCB016()
{
    return R"(
table TCB016  fund receipt and payment types
  TypeNo              text(20) key
  TypeCode            text(30)
  TypeName            text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
