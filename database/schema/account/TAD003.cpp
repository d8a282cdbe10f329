#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD003()
{
    return R"(
table TAD003  departments of outside units
  writer 1506 the unit's save writes its department rows
  writer 1545 the unit's save writes its department rows
  ID                  identity
  CustDeptNo          text(20) key
  CustNo              text(20)
  CustDeptName        text(50)
  ExteriorUnitAddressNo text(20)
  TELNo               text(500)
  IfReceiveGoodsDept  bit default 0
  IfReceiveInvDept    bit default 0
  ContactMark         bit default 0
  index CustNo
  index ExteriorUnitAddressNo
)";
}

} // namespace orvia::schema::account
