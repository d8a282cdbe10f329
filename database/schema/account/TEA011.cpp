/*
 * Supplies the schema text for bill of materials heads and a view that joins in the product and
 * the two people involved. The key is the bill number itself; unlike the neighbouring tables,
 * there is no identity column.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A product's bill of materials: one head per product, its components in TEA012.
const char* TEA011()
{
    // TAF074 is joined twice because maker and auditor are different employees of the same table;
    // a bill without an auditor keeps its row with a null AuditManNm. The maker's name column is
    // spelled ReManNm, without the c of RecManNo, and readers must use that spelling. ListSn is
    // BOMLayerNum under a second name, not a stored order.
    return R"(
table TEA011  bills of materials: the finished product of each
  BOMNo               text(20) key                  "BOM编号"
  PrdWithinNo         text(20)                      "商品"
  BOMLayerNum         int default 0                 "BOM层数"
  RecManNo            text(20)                      "创建人"
  RecDt               datetime                      "创建时间"
  AuditManNo          text(20)                      "审核人"
  AuditDt             datetime                      "审核时间"
  Memo                text(500)                     "备注"
  unique PrdWithinNo

view VEA011  the bills of materials with their products and makers
  BOMNo               text(20)
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品名称"
  PrdCode             text(50)                      "商品编码"
  ReManNm             text(50)                      "创建人"
  RecManNo            text(20)
  RecDt               datetime
  AuditManNm          text(50)                      "审核人"
  AuditManNo          text(20)
  AuditDt             datetime
  Memo                text(500)
  BOMLayerNum         int
  ListSn              int
  FinishedProductMark bit                           "产成品"
  PartsMark           bit                           "部件"
  as
    SELECT B.BOMNo, B.PrdWithinNo, P.PrdNm, P.PrdCode, R.EmpNm AS ReManNm, B.RecManNo, B.RecDt, A.EmpNm AS AuditManNm,
           B.AuditManNo, B.AuditDt, B.Memo, B.BOMLayerNum, B.BOMLayerNum AS ListSn, P.FinishedProductMark, P.PartsMark
    FROM TEA011 B
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = B.PrdWithinNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.AuditManNo
)";
}

} // namespace orvia::schema::account
