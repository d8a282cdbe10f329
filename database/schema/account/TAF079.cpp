/*
 * Returns the declaration of the kit lines, which hang on their kit in TAF078 by WholePrdNo, and
 * of a view that adds the kit and product names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF079()
{
    // The index on PrdWithinNo helps to find the kits that hold a given product, as VAF092 does.
    // The view's outer joins keep a line whose kit or product is not found, with NULL names.
    return R"(
table TAF079  the products of a kit with their quantities and reference prices
  owner 1518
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
