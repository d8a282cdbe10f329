/*
 * Returns the schema text of the price records, table TBB030, and of two views over them. VBB030
 * starts from the price records and gives one row per kind and product, with stock and average
 * cost over all depots. VBB030_01 starts from the stock in TBC017 instead, gives stock and cost
 * per depot, and attaches the kinds that apply there. A priced product without stock rows
 * therefore shows in VBB030 but not in VBB030_01, while a stocked product without prices shows
 * only in VBB030_01. PrdNo holds the same number that TAF068 and the views call PrdWithinNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A product's prices in a price-list kind: one row per kind and product,
// written only through the price procedures.
const char* TBB030()
{
    // CostPrice is stock cost divided by stock quantity, 300 / 15 = 20; the CASE avoids a division
    // by zero. At zero stock VBB030 gives NULL, VBB030_01 the highest StCostPrice of that product
    // and depot. In VBB030_01 a kind applies if its PrcdiffCondGroup is the row's depot or is
    // NULL. With one general kind and one for depot A, a product priced in both and stocked in A
    // and B gives two rows for A and one for B. Each row repeats the depot's stock, so don't sum
    // DepotStNum across kinds. Without a matching kind one row remains, with NULL prices.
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
  NoPath              text(500)
  BrdNo               text(20)
  PrdBrdNm            text(100)
  BrdClsNo            text(20)
  BrdClsName          text(200)
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)
  DepotStNum          float
  CostPrice           money
  as
    SELECT R.ID, R.PrcProjKindNo, K.PrcProjKindName, R.PrdNo AS PrdWithinNo, R.Prc1, R.Prc2, R.Prc3, R.Prc4, R.Prc5, R.Prc6,
           R.Prc7, R.Prc8, R.Prc9, R.Prc10, P.PrdCode, P.PrdNm, P.PrdSpec, P.FactNo, P.RelevancyNo,
           ISNULL(P.HomemadeMark, 0) AS HomemadeMark, C.NoPath, B.BrdNo, BR.PrdBrdNm, P.BrdClsNo, B.BrdClsName,
           P.PrdCatenaNo, S.PrdCatenaName, ISNULL(ST.StNum, 0) AS DepotStNum,
           CASE WHEN ISNULL(ST.StNum, 0) = 0 THEN NULL ELSE ST.StCost / ST.StNum END AS CostPrice
    FROM TBB030 R
    LEFT OUTER JOIN TBB029 K ON K.PrcProjKindNo = R.PrcProjKindNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdNo
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = P.BrdClsNo
    LEFT OUTER JOIN TAF067 C ON C.ClsNo = B.ClsNo
    LEFT OUTER JOIN TAF064 BR ON BR.PrdBrdNo = B.BrdNo
    LEFT OUTER JOIN TAF065 S ON S.PrdCatenaNo = P.PrdCatenaNo
    LEFT OUTER JOIN (SELECT PrdWithinNo, SUM(SepDepotStNum) AS StNum, SUM(SepDepotStCost) AS StCost FROM TBC017
                     GROUP BY PrdWithinNo) ST ON ST.PrdWithinNo = R.PrdNo

view VBB030_01  prices of the price query: one row per product, depot and price-list kind of that depot or of every depot
  PrdWithinNo         text(20)
  PrdNm               text(500)
  FactNo              text(50)
  PrdSpec             memo
  DepotNo             text(20)
  DepotName           text(100)
  DepotStNum          float
  CostPrice           money
  PrcProjKindNo       text(20)
  PrcProjKindName     text(50)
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
  as
    SELECT ST.PrdWithinNo, P.PrdNm, P.FactNo, P.PrdSpec, ST.DepotNo, D.DepotName, ST.StNum AS DepotStNum,
           CASE WHEN ST.StNum = 0 THEN ST.CostPrice ELSE ST.StCost / ST.StNum END AS CostPrice,
           KR.PrcProjKindNo, KR.PrcProjKindName, KR.Prc1, KR.Prc2, KR.Prc3, KR.Prc4, KR.Prc5, KR.Prc6, KR.Prc7, KR.Prc8, KR.Prc9, KR.Prc10
    FROM (SELECT PrdWithinNo, DepotNo, SUM(SepDepotStNum) AS StNum, SUM(SepDepotStCost) AS StCost, MAX(StCostPrice) AS CostPrice
          FROM TBC017 GROUP BY PrdWithinNo, DepotNo) ST
    INNER JOIN TAF068 P ON P.PrdWithinNo = ST.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = ST.DepotNo
    LEFT OUTER JOIN (SELECT R.PrdNo, K.PrcProjKindNo, K.PrcProjKindName, K.PrcdiffCondGroup, R.Prc1, R.Prc2, R.Prc3, R.Prc4, R.Prc5,
                            R.Prc6, R.Prc7, R.Prc8, R.Prc9, R.Prc10
                     FROM TBB030 R INNER JOIN TBB029 K ON K.PrcProjKindNo = R.PrcProjKindNo) KR
      ON KR.PrdNo = ST.PrdWithinNo AND (KR.PrcdiffCondGroup = ST.DepotNo OR ISNULL(KR.PrcdiffCondGroup, '') = '')
)";
}

} // namespace orvia::schema::account
