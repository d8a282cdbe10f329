#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The responsibility centres (责任中心) receipts and payments are attributed
// to. While any centre is kept, a receipt or payment names one. The number is
// drawn from the sequence "TCB026" when a centre is saved.
const char* TCB026()
{
    return R"(
table TCB026  responsibility centres
  owner 3002
  ID                  identity
  DutyCenterNo        text(20)       "责任中心编码"
  DutyCenterCode      text(20)       "责任中心简称"
  DutyCenterName      text(50)       "责任中心名称"
  StopUseState        bit default 1  "启用"
  unique DutyCenterNo
)";
}

} // namespace orvia::schema::account
