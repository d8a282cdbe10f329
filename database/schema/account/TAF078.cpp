#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF078()
{
    return R"(
table TAF078  product kits: a named set of products with its price
  WholePrdNo          text(20) key
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money default 0
  Memo                text(500)

table TAF079  the products of a kit with their quantities and reference prices
  ID                  identity
  WholePrdNo          text(20)
  RowNo               int
  RowMark             int
  GroupingNo          int
  PrdWithinNo         text(20)
  Num                 float
  PrdConsultPrc       money
  index WholePrdNo
  index PrdWithinNo

view VAF078  the product kits
  WholePrdNo          text(20)
  WholePrdName        text(100)
  WholePrdCode        text(20)
  WholePrdPrc         money
  Memo                text(500)
  as
    SELECT WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc, Memo FROM TAF078

view VAF079  the lines of the kits with the products' names
  ID                  int
  WholePrdNo          text(20)
  WholePrdName        text(100)
  RowNo               int
  GroupingNo          int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  Num                 float
  PrdConsultPrc       money
  as
    SELECT L.ID, L.WholePrdNo, K.WholePrdName, L.RowNo, L.GroupingNo, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.Num, L.PrdConsultPrc
    FROM TAF079 L
    LEFT OUTER JOIN TAF078 K ON K.WholePrdNo = L.WholePrdNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
