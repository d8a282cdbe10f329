#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which flows a product shows for a system (NoType 1 or none) or an object
// (NoType 2, SysNo holding the object number), and which of them is the main one.
const char* TAS171()
{
    return R"(
table TAS171  business flows per product and system or object
  ID                  identity
  FlowNo              text(20)
  SysNo               text(20)
  PrdNo               text(20)
  NoType              int
  IfMainFlow          bit
  ListSn              int
  index SysNo
)";
}

} // namespace orvia::schema::account
