/*
 * Supplies the schema text for the headers of the opening-stock bills and two views. VBC023 shows
 * one row per header with its names, while vbc023_01 goes down to the products by joining the rows
 * in TBC024.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Opening-stock bills: the quantity and cost with which each product of one
// depot enters the system. An audited bill counts in the real-time stock.
const char* TBC023()
{
    // In vbc023_01 the rows are found by BlNo alone, so bill numbers must not repeat within
    // TBC023, even between kinds. A bill without rows does not appear there. The view does not
    // filter on AuditMark but hands it out, so a reader that wants audited stock only must test
    // it.
    return R"(
table TBC023  opening-stock bills, one company and depot each
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  RecDt               datetime
  RecEmpNo            text(30)
  AuditMark           bit default 0
  index BlNo
  index ComNo, DepotNo

view VBC023  opening-stock bills with their names
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  ComNo               text(30)
  ComNm               text(50)  "公司"
  DepotNo             text(30)
  DepotName           text(100)
  RecDt               datetime  "制单时间"
  RecEmpNo            text(30)
  RecEmpName          text(50)
  AuditMark           bit
  as
    SELECT M.ID, M.BlKindNo, B.BlKindName, M.BlNo, M.ComNo, C.ComNm, M.DepotNo, P.DepotName, M.RecDt, M.RecEmpNo,
           E.EmpNm AS RecEmpName, M.AuditMark
    FROM TBC023 M
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.RecEmpNo

view vbc023_01  the opening stock every saved bill holds, per company, depot and product
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  PrdNm               text(500)
  AuditMark           bit
  as
    SELECT M.BlNo, M.ComNo, M.DepotNo, L.PrdWithinNo, P.PrdNm, M.AuditMark
    FROM TBC023 M
    JOIN TBC024 L ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
