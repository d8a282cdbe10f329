/*
 * Supplies the schema text for component rows and a view that joins each with its bill, its
 * product data and the operation that draws it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The components of the bills of materials: each component once per bill,
// with its quantity per unit of the product.
const char* TEA012()
{
    // Since a component may stand once per bill, material needed in two places has to be summed
    // into one RationNum: 2 and 0.5 become one row of 2.5. The index on InclusivePrdNo answers
    // which bills use a material. In VEA012 PrdWithinNo is the product being made, taken from the
    // bill head, while PrdCode and PrdNm describe the component. A null mark falls into the ELSE
    // branch and reads 非自制 or 非辅料.
    return R"(
table TEA012  components of the bills of materials
  detail of TEA011
  ID                  identity
  BOMNo               text(20)
  RowNo               int                           "行号"
  RowMark             int
  InclusivePrdNo      text(20)                      "包含的商品"
  RationNum           decimal(18,4)                 "定额数量"
  DrawWorkingProNo    text(20)                      "领料工序"
  Memo                text(500)                     "备注"
  unique BOMNo, InclusivePrdNo
  index InclusivePrdNo

view VEA012  the components of the bills of materials with their names, operations and marks
  ID                  int
  BOMNo               text(20)
  RowNo               int
  RowMark             int
  InclusivePrdNo      text(20)
  RationNum           decimal(18,4)
  DrawWorkingProNo    text(20)
  Memo                text(500)
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品名称"
  WorkingProName      text(50)                      "领料工序"
  HomemadeMark        bit
  HomemadeNm          text(8)                       "自制"
  AssistMaterialMark  bit
  AssistMaterialNm    text(8)                       "辅料"
  as
    SELECT E.ID, E.BOMNo, E.RowNo, E.RowMark, E.InclusivePrdNo, E.RationNum, E.DrawWorkingProNo, E.Memo, B.PrdWithinNo,
           P.PrdCode, P.PrdNm, O.WorkingProName, P.HomemadeMark,
           CASE WHEN P.HomemadeMark = 1 THEN '自制' ELSE '非自制' END AS HomemadeNm, P.AssistMaterialMark,
           CASE WHEN P.AssistMaterialMark = 1 THEN '辅料' ELSE '非辅料' END AS AssistMaterialNm
    FROM TEA012 E
    LEFT OUTER JOIN TEA011 B ON B.BOMNo = E.BOMNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo
    LEFT OUTER JOIN TEA001 O ON O.WorkingProNo = E.DrawWorkingProNo
)";
}

} // namespace orvia::schema::account
