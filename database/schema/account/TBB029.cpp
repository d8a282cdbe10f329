/*
 * Returns the schema text of the price-list kinds, table TBB029, and of two views for different
 * uses. VBB029 shows the kinds with their codes and lists turned into names. VBB029_01 doesn't
 * read the kinds at all: it lists the products with their class, brand and total stock. The prices
 * that tie a kind to a product are in TBB030, whose views read the kind's name and depot from
 * here.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The price-list kinds. A kind linked to a depot (PrcdiffCondGroup) gives the
// lowest selling prices of that depot's deliveries; a kind without one the
// general lowest prices. ManageManList names the employees who choose the
// kind's products and set its prices.
const char* TBB029()
{
    // PrcProjList and ManageManList each hold several codes in one column, so their names come
    // from the functions FBB028 and FAF074 and not from a join. SQL Server needs those functions
    // and the joined tables in place before it creates VBB029. In VBB029_01 the stock is summed
    // per product before the join, so 10 and 5 in two depots give one row with 15; a product
    // without stock rows shows 0. Class path and brand are reached through the product's brand
    // class, so a product without one has NULL for both.
    return R"(
table TBB029  price-list kinds
  writer 2307 the kinds window enters, changes and deletes the kinds
  ID                  identity
  PrcProjKindNo       text(20)
  PrcProjKindName     text(50)
  PrcKindExp          text(500)
  PrcProjList         text(50)
  MinPrcProj          text(20)
  PrcdiffCondGroup    text(50)
  ManageManList       text(1000)
  RecManNo            text(20)
  Memo                text(500)
  unique PrcProjKindNo
  unique PrcProjKindName

view VBB029  price-list kinds with their depot, control item and maker
  ID                  int
  PrcProjKindNo       text(20)
  PrcProjKindName     text(50)
  PrcKindExp          text(500)
  PrcProjList         text(50)
  MinPrcProj          text(20)
  MinPrcProjNm        text(50)  "最低价格项目"
  PrcdiffCondGroup    text(50)
  DepotName           text(100)
  ManageManList       text(1000)
  RecManNo            text(20)
  EmpNm               text(50)
  Memo                text(500)
  PrcProjNameList     text(8000)  "价格项目名称"
  ManageManNameList   text(4000)
  as
    SELECT K.ID, K.PrcProjKindNo, K.PrcProjKindName, K.PrcKindExp, K.PrcProjList, K.MinPrcProj, I.PrcProjName AS MinPrcProjNm,
           K.PrcdiffCondGroup, D.DepotName, K.ManageManList, K.RecManNo, E.EmpNm, K.Memo,
           dbo.FBB028(K.PrcProjList) AS PrcProjNameList, dbo.FAF074(K.ManageManList) AS ManageManNameList
    FROM TBB029 K
    LEFT OUTER JOIN TBB028 I ON I.PrcProjNo = K.MinPrcProj
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = K.PrcdiffCondGroup
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = K.RecManNo

view VBB029_01  products of the price query: one row per product with its stock over every depot
  PrdCode             text(50)
  PrdNm               text(500)
  DepotStNum          float
  PrdWithinNo         text(20)
  RelevancyNo         text(20)
  FactNo              text(50)
  PrdSpec             memo
  NoPath              text(500)
  BrdClsNo            text(20)
  BrdClsName          text(200)
  BrdNo               text(20)
  PrdBrdNm            text(100)
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)
  HomemadeMark        bit
  CostSum             money
  as
    SELECT P.PrdCode, P.PrdNm, ISNULL(ST.StNum, 0) AS DepotStNum, P.PrdWithinNo, P.RelevancyNo, P.FactNo, P.PrdSpec, C.NoPath,
           P.BrdClsNo, B.BrdClsName, B.BrdNo, BR.PrdBrdNm, P.PrdCatenaNo, S.PrdCatenaName, ISNULL(P.HomemadeMark, 0) AS HomemadeMark,
           ISNULL(ST.StCost, 0) AS CostSum
    FROM TAF068 P
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = P.BrdClsNo
    LEFT OUTER JOIN TAF067 C ON C.ClsNo = B.ClsNo
    LEFT OUTER JOIN TAF064 BR ON BR.PrdBrdNo = B.BrdNo
    LEFT OUTER JOIN TAF065 S ON S.PrdCatenaNo = P.PrdCatenaNo
    LEFT OUTER JOIN (SELECT PrdWithinNo, SUM(SepDepotStNum) AS StNum, SUM(SepDepotStCost) AS StCost FROM TBC017
                     GROUP BY PrdWithinNo) ST ON ST.PrdWithinNo = P.PrdWithinNo
)";
}

} // namespace orvia::schema::account
