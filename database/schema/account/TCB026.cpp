#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The responsibility centres (责任中心) receipts and payments are attributed
// to. While any centre is kept, a receipt or payment names one.
const char* TCB026()
{
    return R"(
table TCB026  responsibility centres
  ID                  identity
  DutyCenterNo        text(20)
  DutyCenterCode      text(20)
  DutyCenterName      text(50)
  StopUseState        bit default 1
  unique DutyCenterNo
)";
}

} // namespace orvia::schema::account
