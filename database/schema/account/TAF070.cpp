#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF070()
{
    return R"(
table TAF070  service-income items
  ServiceChargeNo     text(20) key
  ServiceChargeCode   text(50)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Taxrate             decimal(18,4) default 0
  FixupPrc            money default 0
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
