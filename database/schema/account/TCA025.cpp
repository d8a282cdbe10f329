/*
 * Supplies the schema text for the legs and stays of an itinerary and the view that names their
 * cities. A null EndCity is what marks a stay, here and in VCA024, which builds an itinerary's
 * span from journeys alone. Whether a leg is claimed is worked out from TCA026, not stored.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The legs of an itinerary: a stay in one city (no end city) or a journey between two.
const char* TCA025()
{
    // AreaName is the city alone for a stay and both cities with an arrow for a journey. EXISTS
    // tests for receipts instead of joining them, so a leg named by three receipts is still one
    // row. It matches on TravelPathNo, which is unique over all itineraries.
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

view VCA025  legs and stays of itineraries with their areas' names and whether a claim's receipt names them
  ID                  int
  TravelPathNo        text(30)
  AscrpTravelNo       text(30)
  TravelName          text(50)
  ListSn              int  "序号"
  StartCity           text(20)
  StartCityName       text(50)
  EndCity             text(20)
  EndCityName         text(50)
  AreaName            text(110)  "行程"
  StartTime           datetime
  EndTime             datetime
  State               text(10)  "状态"
  as
    SELECT P.ID, P.TravelPathNo, P.AscrpTravelNo, T.TravelName, P.ListSn, P.StartCity, A.AdminAreaName AS StartCityName, P.EndCity,
           B.AdminAreaName AS EndCityName,
           CASE WHEN P.EndCity IS NULL THEN A.AdminAreaName ELSE A.AdminAreaName + '→' + B.AdminAreaName END AS AreaName,
           P.StartTime, P.EndTime,
           CASE WHEN EXISTS (SELECT 1 FROM TCA026 R WHERE R.TravelPathNo = P.TravelPathNo) THEN '已报销' ELSE '未报销' END AS State
    FROM TCA025 P
    LEFT OUTER JOIN TCA024 T ON T.TravelNo = P.AscrpTravelNo
    LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = P.StartCity
    LEFT OUTER JOIN TAD004 B ON B.AdminAreaNo = P.EndCity
)";
}

} // namespace orvia::schema::account
