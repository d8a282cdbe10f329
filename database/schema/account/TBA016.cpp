/*
 * Supplies the schema text of the product rows of storage-place moves and of a view that names
 * their products, units and places. A row holds both sides of a move, the place left and the place
 * entered, with one pair of quantities for both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA016()
{
    return R"(
table TBA016  the moved products of a storage-place move, one product a row
  detail of TBA015
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  MoveOutDepositaryNo text(20)
  MoveInDepositaryNo  text(20)
  Num                 float
  AssistNum           float
  index BlNo

view VBA016  the moved products with the names of their products, units and places
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitname    text(50)
  AssistMeasUnitNo    text(20)
  AssistMeasUnitName  text(50)
  MoveOutDepositaryNo text(20)
  MoveOutDepositaryNm text(100)
  MoveInDepositaryNo  text(20)
  MoveInDepositaryNm  text(100)
  Num                 float
  AssistNum           float
  BlKindName          text(100)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitname, L.AssistMeasUnitNo, A.MeasUnitName AS AssistMeasUnitName, L.MoveOutDepositaryNo,
           O.DepositaryName AS MoveOutDepositaryNm, L.MoveInDepositaryNo, I.DepositaryName AS MoveInDepositaryNm, L.Num, L.AssistNum,
           B.BlKindName
    FROM TBA016 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF184 A ON A.MeasUnitNo = L.AssistMeasUnitNo
    LEFT OUTER JOIN TAF063 O ON O.DepositaryNo = L.MoveOutDepositaryNo
    LEFT OUTER JOIN TAF063 I ON I.DepositaryNo = L.MoveInDepositaryNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = L.BlKindNo
)";
}

} // namespace orvia::schema::account
