/*
 * Returns the declaration of the heads of the purchase kits, whose lines are in TAF092 under the
 * same StockMatchNo, and of a view that adds names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF091()
{
    // PrdWithinNo is indexed but not unique, which lets a product have several kits. The view
    // joins TAF074 twice, once for the maker and once for the auditor, so the two can differ. The
    // outer joins keep a kit without an auditor, with a NULL AuditManNm.
    return R"(
table TAF091  purchase kits: the bought goods a product the company makes needs with it (a product may have several)
  ID                  identity
  StockMatchNo        text(30) not null
  PrdWithinNo         text(20)
  RecManNo            text(20)
  RecDt               datetime
  AuditManNo          text(20)
  AuditDt             datetime
  ListSn              int
  Memo                text(500)
  unique StockMatchNo
  index PrdWithinNo

view VAF091  the purchase kits with the names of their product, maker and auditor
  ID                  int
  StockMatchNo        text(30)
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  RecManNo            text(20)
  RecManNm            text(50)
  RecDt               datetime
  AuditManNo          text(20)
  AuditManNm          text(50)
  AuditDt             datetime
  ListSn              int
  Memo                text(500)
  as
    SELECT H.ID, H.StockMatchNo, H.PrdWithinNo, P.PrdCode, P.PrdNm, H.RecManNo, R.EmpNm AS RecManNm, H.RecDt, H.AuditManNo,
           A.EmpNm AS AuditManNm, H.AuditDt, H.ListSn, H.Memo
    FROM TAF091 H
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = H.PrdWithinNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = H.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = H.AuditManNo
)";
}

} // namespace orvia::schema::account
