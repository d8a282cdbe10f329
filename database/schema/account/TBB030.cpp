#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A product's prices in a price-list kind: one row per kind and product,
// written only through the price procedures.
const char* TBB030()
{
    return R"(
table TBB030  price records of the price-list kinds
  ID                  identity
  PrcProjKindNo       text(20)
  PrdNo               text(20)
  Prc1                money
  Prc2                money
  Prc3                money
  Prc4                money
  Prc5                money
  Prc6                money
  Prc7                money
  Prc8                money
  Prc9                money
  Prc10               money
  unique PrcProjKindNo, PrdNo
  index PrdNo

view VBB030  price records with their kind and product
  ID                  int
  PrcProjKindNo       text(20)
  PrcProjKindName     text(50)
  PrdWithinNo         text(20)
  Prc1                money
  Prc2                money
  Prc3                money
  Prc4                money
  Prc5                money
  Prc6                money
  Prc7                money
  Prc8                money
  Prc9                money
  Prc10               money
  PrdCode             text(50)
  PrdNm               text(500)
  PrdSpec             memo
  FactNo              text(50)
  RelevancyNo         text(20)
  HomemadeMark        bit
  as
    SELECT R.ID, R.PrcProjKindNo, K.PrcProjKindName, R.PrdNo AS PrdWithinNo, R.Prc1, R.Prc2, R.Prc3, R.Prc4, R.Prc5, R.Prc6,
           R.Prc7, R.Prc8, R.Prc9, R.Prc10, P.PrdCode, P.PrdNm, P.PrdSpec, P.FactNo, P.RelevancyNo,
           ISNULL(P.HomemadeMark, 0) AS HomemadeMark
    FROM TBB030 R
    LEFT OUTER JOIN TBB029 K ON K.PrcProjKindNo = R.PrcProjKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdNo
)";
}

} // namespace orvia::schema::account
