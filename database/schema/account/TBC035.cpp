/*
 * Declares the component lines of an assembly bill and a view that adds each component's code,
 * name and unit.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kind column lets the stock legs join lines to their bill as every stock bill does.
const char* TBC035()
{
    // The default kind is the bill's, not this table's, since a join on kind and number has to
    // meet the bill's own pair. The unit is reached through the product's MainMeasUnitNo, so a
    // line with an unknown product stays listed but has neither product name nor unit.
    return R"(
table TBC035  components of assembly bills
  detail of TBC034
  ID                  identity
  BlKindNo            text(30) default 'TBC034'
  AssembleBN          text(30)
  RowNo               int
  RowMark             int
  InclusivePrdNo      text(30)
  PrdRation           decimal(18,4)
  ActualNum           decimal(18,4)
  PrdCost             money
  index AssembleBN
  index InclusivePrdNo

view VBC035  components of the listed assembly bills
  ID                  int
  AssembleBN          text(30)
  RowNo               int
  RowMark             int
  InclusivePrdNo      text(30)
  PrdCode             text(50)
  PrdNm               text(200)
  MeasUnitName        text(50)
  PrdRation           decimal(18,4)
  ActualNum           decimal(18,4)
  PrdCost             money
  as
    SELECT L.ID, L.AssembleBN, L.RowNo, L.RowMark, L.InclusivePrdNo, P.PrdCode, P.PrdNm, U.MeasUnitName, L.PrdRation,
           L.ActualNum, L.PrdCost
    FROM TBC035 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.InclusivePrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
