/*
 * Declares the product lines that a split bill yields and a view that adds their product and unit
 * names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC037()
{
    // The unit written on the line wins, and the product's main unit is used just where the line's
    // is null; an empty text is not null and finds no fallback. RowNo is text here, so sorting by
    // it puts '10' before '2'. The default kind is that of the split bill, TBC036, so that kind
    // and number together lead to it.
    return R"(
table TBC037  products obtained by split bills
  detail of TBC036
  ID                  identity
  BlKindNo            text(30) default 'TBC036'
  SplitBN             text(30)
  RowNo               text(20)
  RowMark             int
  SplitIncomePrdNo    text(30)
  MainMeasUnitNo      text(30)
  PrdRation           decimal(18,4)
  SplitNum            decimal(18,4)
  TxSplitPrice        money
  Taxrate             decimal(18,4)
  UnTxSplitPrice      money
  SplitCost           money
  index SplitBN
  index SplitIncomePrdNo

view VBC037  products obtained by the listed split bills
  ID                  int
  SplitBN             text(30)
  RowNo               text(20)
  RowMark             int
  SplitIncomePrdNo    text(30)
  PrdCode             text(50)
  PrdNm               text(200)
  MeasUnitName        text(50)
  PrdRation           decimal(18,4)
  SplitNum            decimal(18,4)
  TxSplitPrice        money
  Taxrate             decimal(18,4)
  UnTxSplitPrice      money
  SplitCost           money
  as
    SELECT L.ID, L.SplitBN, L.RowNo, L.RowMark, L.SplitIncomePrdNo, P.PrdCode, P.PrdNm, U.MeasUnitName, L.PrdRation,
           L.SplitNum, L.TxSplitPrice, L.Taxrate, L.UnTxSplitPrice, L.SplitCost
    FROM TBC037 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.SplitIncomePrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = COALESCE(L.MainMeasUnitNo, P.MainMeasUnitNo)
)";
}

} // namespace orvia::schema::account
