#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The legs of an itinerary: a stay in one city (no end city) or a journey between two.
const char* TCA025()
{
    return R"(
table TCA025  legs of travel itineraries
  detail of TCA024
  ID                  identity
  AscrpTravelNo       text(30)  "行程单号"
  TravelPathNo        text(30)  "行程编号"
  StartCity           text(20)  "出发城市"
  EndCity             text(20)  "到达城市"
  StartTime           datetime  "出发时间"
  EndTime             datetime  "到达时间"
  ListSn              int
  unique TravelPathNo
  index AscrpTravelNo
)";
}

} // namespace orvia::schema::account
