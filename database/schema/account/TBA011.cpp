/*
 * Supplies the schema text of the requisition lines and of two views on them. VBA011_1 shows the
 * lines whether taken or not, while VBA011 leaves out those that have a link in TBA019. Both read
 * the table directly, so a column added to one view does not reach the other.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA011()
{
    // VBA011 matches a link by kind, bill number and RowMark, the same three columns that are
    // unique in TBA019. With lines marked 1, 2 and 3 and a link whose TBA010RowMark is 2, it
    // returns 1 and 3. RelevancyNum is not compared, so a link for 4 of 10 pieces hides the whole
    // line. RowMark must stay unchanged once a link exists; a new value would make the line look
    // open again. A line that has just a PrdTempName finds no product and keeps its row with null
    // PrdCode and PrdNm.
    return R"(
table TBA011  lines of the requisitions: a product, or a temporary name until purchasing names the product
  detail of TBA010
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  Num                 float
  CTableRowMark       int
  RationNum           float
  PrdExp              text(500)
  ExpecArriveDt       datetime
  Memo                text(500)
  PrdTempName         text(50)
  index BlKindNo, BlNo, RowMark
  index PrdWithinNo

view VBA011_1  the requisition lines with their kinds, products and units
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  Num                 float
  CTableRowMark       int
  RationNum           float
  PrdExp              text(500)
  ExpecArriveDt       datetime
  Memo                text(500)
  PrdTempName         text(50)
  as
    SELECT L.ID, L.BlKindNo, K.BlKindName, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo,
           L.MainMeasUnitNo, U.MeasUnitName, L.Num, L.CTableRowMark, L.RationNum, L.PrdExp, L.ExpecArriveDt, L.Memo,
           L.PrdTempName
    FROM TBA011 L
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo

view VBA011  the requisition lines no plan or order took yet, with their products and units
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  Num                 float
  PrdExp              text(500)
  ExpecArriveDt       datetime
  Memo                text(500)
  PrdTempName         text(50)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo,
           U.MeasUnitName, L.Num, L.PrdExp, L.ExpecArriveDt, L.Memo, L.PrdTempName
    FROM TBA011 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    WHERE NOT EXISTS (SELECT 1 FROM TBA019 T WHERE T.BlKindNo = L.BlKindNo AND T.BlNo = L.BlNo AND T.TBA010RowMark = L.RowMark)
)";
}

} // namespace orvia::schema::account
