#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Business trips: an itinerary of legs an expense claim is charged for.
const char* TCA024()
{
    return R"(
table TCA024  travel itineraries
  ID                  identity
  TravelNo            text(30) key  "行程单号"
  EmpNo               text(20)  "员工"
  Memo                text(500)  "备注"
)";
}

} // namespace orvia::schema::account
