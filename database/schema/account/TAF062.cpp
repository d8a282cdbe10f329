/*
 * Describes the depots and two views over them as schema text. The table stores numbers and marks;
 * the views look up the company in TAF022 and, for the full list, the area in TAD004, and turn the
 * marks into words. Both views carry StopUseState as a column and do not filter on it, so a reader
 * who wants the depots in use must do so.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The conditional unique index allows one row with DummyDepotMark = 1 per company and leaves the
// number of ordinary depots free: a company may have five ordinary depots and one dummy depot, but
// a second dummy depot is refused. DepotCode is unique across the companies, not within one.
const char* TAF062()
{
    // UnitMarkName holds the wording of MinusStockMark, whether negative stock is allowed; a new
    // depot has the mark 1 and so allows it. A mark that is NULL falls into the ELSE branch and
    // reads as not set. Keep a space between a type such as text(20) and a quoted label after it,
    // since a closing bracket directly followed by a quote ends the raw string.
    return R"(
table TAF062  depots of the companies
  DepotNo             text(20) key
  DepotCode           text(20)
  DepotName           text(100)
  AscrpComNo          text(20)
  AscrpZoneNo         text(20)
  InDepotCheckMark    bit default 0
  DummyDepotMark      bit default 0
  MinusStockMark      bit default 1
  ListSn              int
  StopUseState        bit default 1
  index AscrpComNo, DepotNo
  unique DepotCode
  unique AscrpComNo where DummyDepotMark = 1

view VAF062  the depots with their company and area
  DepotNo             text(20)
  DepotName           text(100)
  DepotCode           text(20)
  AscrpCode           text(20)  "归属简称"
  AscrpComName        text(100)
  AdminAreaName       text(100)
  UnitMarkName        text(30)
  StopUseState        bit
  ListSn              int
  AscrpComNo          text(20)
  InDepotCheckMark    bit
  DummyDepotMark      bit
  MinusStockMark      bit
  AscrpZoneNo         text(20)
  InDepotCheckMarkName text(8)  "入库检验"
  DummyDepotMarkName  text(8)
  as
    SELECT D.DepotNo, D.DepotName, D.DepotCode, C.ComCode AS AscrpCode, C.ComNm AS AscrpComName,
           A.AdminAreaName, CASE WHEN D.MinusStockMark = 1 THEN '允许负库存' ELSE '不允许负库存' END AS UnitMarkName,
           D.StopUseState, D.ListSn, D.AscrpComNo, D.InDepotCheckMark, D.DummyDepotMark, D.MinusStockMark,
           D.AscrpZoneNo, CASE WHEN D.InDepotCheckMark = 1 THEN '质检库' ELSE '非质检库' END AS InDepotCheckMarkName,
           CASE WHEN D.DummyDepotMark = 1 THEN '虚拟库' ELSE '非虚拟库' END AS DummyDepotMarkName
    FROM TAF062 D
    LEFT OUTER JOIN TAF022 C ON C.ComNo = D.AscrpComNo
    LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = D.AscrpZoneNo

view VAF062_Import  the depots to take over
  DepotNo             text(20)
  DepotName           text(100)
  DepotCode           text(20)
  AscrpComName        text(100)
  MinusStockMark      bit
  StopUseState        bit
  as
    SELECT D.DepotNo, D.DepotName, D.DepotCode, C.ComNm AS AscrpComName, D.MinusStockMark, D.StopUseState
    FROM TAF062 D LEFT OUTER JOIN TAF022 C ON C.ComNo = D.AscrpComNo
)";
}

} // namespace orvia::schema::account
