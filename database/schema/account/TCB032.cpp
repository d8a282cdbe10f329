#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The companies a responsibility centre serves: a receipt of a company is
// attributed to one of that company's centres.
const char* TCB032()
{
    return R"(
table TCB032  the companies a responsibility centre serves
  ID                  identity
  DutyCenterNo        text(20)
  ComNo               text(20)
  unique DutyCenterNo, ComNo
)";
}

} // namespace orvia::schema::account
