#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The material lists of the production orders: per order line (OrderRowMark)
// the materials its product takes, exploded one level from the product's bill
// of materials and kept by the order's rule.
const char* TEB007()
{
    return R"(
table TEB007  the material lists of the production orders
  detail of TEB001
  ID                  identity
  BlKindNo            text(20) default 'TEB001'
  BlNo                text(20)
  OrderRowMark        int
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  SingleRationNum     decimal(18,4)                 "单位定额"
  Num                 decimal(18,4)                 "数量"
  DrawWorkingProNo    text(20)                      "领料工序"
  Memo                text(500)                     "备注"
  AssistMaterialMark  bit default 0                 "辅料"
  index BlNo, OrderRowMark

view VEB007  the order materials with their names and operations
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  OrderRowMark        int
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "材料编码"
  PrdNm               text(500)                     "材料名称"
  SingleRationNum     decimal(18,4)
  Num                 decimal(18,4)
  DrawWorkingProNo    text(20)
  WorkingProName      text(50)                      "领料工序"
  Memo                text(500)
  AssistMaterialMark  bit
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OrderRowMark, M.RowNo, M.RowMark, M.PrdWithinNo, P.PrdCode, P.PrdNm, M.SingleRationNum,
           M.Num, M.DrawWorkingProNo, O.WorkingProName, M.Memo, M.AssistMaterialMark
    FROM TEB007 M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TEA001 O ON O.WorkingProNo = M.DrawWorkingProNo
)";
}

} // namespace orvia::schema::account
