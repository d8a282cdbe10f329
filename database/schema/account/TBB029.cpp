#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The price-list kinds. A kind linked to a depot (PrcdiffCondGroup) gives the
// lowest selling prices of that depot's deliveries; a kind without one the
// general lowest prices. ManageManList names the employees who choose the
// kind's products and set its prices.
const char* TBB029()
{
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
  MinPrcProjNm        text(50)
  PrcdiffCondGroup    text(50)
  DepotName           text(100)
  ManageManList       text(1000)
  RecManNo            text(20)
  EmpNm               text(50)
  Memo                text(500)
  PrcProjNameList     text(8000)
  ManageManNameList   text(4000)
  as
    SELECT K.ID, K.PrcProjKindNo, K.PrcProjKindName, K.PrcKindExp, K.PrcProjList, K.MinPrcProj, I.PrcProjName AS MinPrcProjNm,
           K.PrcdiffCondGroup, D.DepotName, K.ManageManList, K.RecManNo, E.EmpNm, K.Memo,
           dbo.FBB028(K.PrcProjList) AS PrcProjNameList, dbo.FAF074(K.ManageManList) AS ManageManNameList
    FROM TBB029 K
    LEFT OUTER JOIN TBB028 I ON I.PrcProjNo = K.MinPrcProj
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = K.PrcdiffCondGroup
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = K.RecManNo
)";
}

} // namespace orvia::schema::account
