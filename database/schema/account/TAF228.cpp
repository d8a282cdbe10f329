/*
 * Gives the schema text of the links between service-income items and their classes.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF228()
{
    // The unique pair keeps an item from standing twice in one class. It leads with the item, so
    // finding a class's items needs the separate index.
    return R"(
table TAF228  service-income items in classes (an item may be in several)
  owner 1516, 1517
  ServiceChargeNo     text(20)
  ServiceChargeClsNo  text(20)
  ListSn              int
  unique ServiceChargeNo, ServiceChargeClsNo
  index ServiceChargeClsNo
)";
}

} // namespace orvia::schema::account
