/*
 * Supplies the schema text for routing steps and a view that resolves each step's operation name
 * and, through the routing head, its product.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The steps of the routings, used in WorkingProSn order.
const char* TEA003()
{
    // The index on TechnicsNo and WorkingProSn suits reading one routing in working order, and the
    // one on WorkingProNo finds the steps that use an operation. Both lookups in VEA003 go to
    // columns that are unique in their tables, so a step stays one row. A step with an unknown
    // operation is still listed, with a null name.
    return R"(
table TEA003  the steps of the routings
  detail of TEA002
  ID                  identity
  TechnicsNo          text(20)
  RowNo               int                           "行号"
  RowMark             int
  WorkingProNo        text(20)                      "工序名称"
  WorkingProSn        int                           "工序顺序"
  StandardWorkTime    decimal(18,4)                 "标准工时"
  WorkingProDemand    text(3000)                    "工序要求"
  index TechnicsNo, WorkingProSn
  index WorkingProNo

view VEA003  the routing steps with their operations' names and the routing's product
  ID                  int
  TechnicsNo          text(20)
  RowNo               int
  RowMark             int
  WorkingProNo        text(20)
  WorkingProSn        int
  StandardWorkTime    decimal(18,4)
  WorkingProDemand    text(3000)
  WorkingProName      text(50)                      "工序名称"
  PrdWithinNo         text(20)
  as
    SELECT S.ID, S.TechnicsNo, S.RowNo, S.RowMark, S.WorkingProNo, S.WorkingProSn, S.StandardWorkTime, S.WorkingProDemand,
           O.WorkingProName, T.PrdWithinNo
    FROM TEA003 S
    LEFT OUTER JOIN TEA001 O ON O.WorkingProNo = S.WorkingProNo
    LEFT OUTER JOIN TEA002 T ON T.TechnicsNo = S.TechnicsNo
)";
}

} // namespace orvia::schema::account
