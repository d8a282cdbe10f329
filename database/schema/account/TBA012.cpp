/*
 * Supplies the schema text of the finished products on a finished-goods request and of a view that
 * adds product code, product name and unit name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA012()
{
    // Num counts sets of the finished product, while the component quantities stand in the TBA011
    // lines with the same BlKindNo and BlNo. Match on both columns, as TBA010 lets two kinds share
    // a BlNo. A product or unit missing from its lookup table leaves null names but keeps the row.
    return R"(
table TBA012  the finished products of the finished-goods requests, by number of sets; their components are the request's TBA011 lines
  detail of TBA010
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  Num                 float
  MainMeasUnitNo      text(20)
  index BlKindNo, BlNo, RowMark

view VBA012  the finished products of the requests with their names and units
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  Num                 float
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.Num, L.MainMeasUnitNo,
           U.MeasUnitName
    FROM TBA012 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
