#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The operations of the job tickets: one row per step of the product's routing.
const char* TEB005()
{
    return R"(
table TEB005  the operations of the job tickets
  detail of TEB004
  ID                  identity
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  WorkingProNo        text(20)                      "工序"
  WorkingProDemand    text(3000)                    "工序要求"
  ProduceManNo        text(20)                      "操作员"
  ProduceStartTime    datetime                      "开始时间"
  ProduceEndTime      datetime                      "结束时间"
  Memo                text(500)                     "备注"
  index BlNo, RowMark

view VEB005  the operations of the job tickets with their place in the routing and names
  ID                  int
  BlNo                text(20)
  RowNo               int
  RowMark             int
  WorkingProNo        text(20)
  WorkingProSn        int                           "工序顺序"
  WorkingProCode      text(50)                      "工序编码"
  WorkingProName      text(50)                      "工序名称"
  WorkingProDemand    text(3000)
  ProduceManNo        text(20)
  ProduceManNm        text(50)                      "操作员"
  ProduceStartTime    datetime
  ProduceEndTime      datetime
  StandardWorkTime    decimal(18,4)                 "标准工时"
  Memo                text(500)
  as
    SELECT O.ID, O.BlNo, O.RowNo, O.RowMark, O.WorkingProNo, E.WorkingProSn, W.WorkingProCode, W.WorkingProName,
           O.WorkingProDemand, O.ProduceManNo, M.EmpNm AS ProduceManNm, O.ProduceStartTime, O.ProduceEndTime,
           E.StandardWorkTime, O.Memo
    FROM TEB005 O
    LEFT OUTER JOIN TEB004 H ON H.BlNo = O.BlNo
    LEFT OUTER JOIN TEB003 B ON B.BlNo = H.ShiftToBlNo
    LEFT OUTER JOIN TEA002 F ON F.PrdWithinNo = B.ArrangeProPrdNo
    LEFT OUTER JOIN TEA003 E ON E.TechnicsNo = F.TechnicsNo AND E.WorkingProNo = O.WorkingProNo
    LEFT OUTER JOIN TEA001 W ON W.WorkingProNo = O.WorkingProNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = O.ProduceManNo
)";
}

} // namespace orvia::schema::account
