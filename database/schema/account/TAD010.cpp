#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD010()
{
    return R"(
table TAD010  customer classes of the external units: one row per unit and class
  BlNo                text(20) key
  CustNo              text(20)
  CustClsNo           text(20)
  index CustNo

view VAD010_1  the customer classes of the external units, by class key
  CustNo              text(20)
  ID                  text(20)
  as
    SELECT CustNo, CustClsNo AS ID FROM TAD010
)";
}

} // namespace orvia::schema::account
