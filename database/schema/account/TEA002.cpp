/*
 * Supplies the schema text for routing heads and a view that names the product of each.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The routing of a product: one head per product, its steps in TEA003.
const char* TEA002()
{
    // Two separate unique rules hold here: TechnicsNo lets a step find one head, and PrdWithinNo
    // lets a product find one routing. A second routing for the same product is refused, so a new
    // one has to replace the old.
    return R"(
table TEA002  routings: one per product
  ID                  identity
  TechnicsNo          text(20)                      "工艺编号"
  TechnicsName        text(50)                      "工艺名称"
  TechnicsCode        text(20)                      "工艺助记码"
  PrdWithinNo         text(20)                      "商品"
  TechnicsExp         text(3000)                    "工艺说明"
  unique TechnicsNo
  unique PrdWithinNo

view VEA002  the routings with their products' names
  ID                  int
  TechnicsNo          text(20)
  TechnicsName        text(50)
  TechnicsCode        text(20)
  TechnicsExp         text(3000)
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品名称"
  as
    SELECT T.ID, T.TechnicsNo, T.TechnicsName, T.TechnicsCode, T.TechnicsExp, T.PrdWithinNo, P.PrdNm
    FROM TEA002 T
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = T.PrdWithinNo
)";
}

} // namespace orvia::schema::account
