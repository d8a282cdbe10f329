/*
 * Defines the operation rows of the job tickets and two readings of them. Both views start from
 * the operation, reach the scheduling bill through the ticket, and find the matching routing step
 * by the product's routing together with the operation number. The first view lists operations of
 * open and completed tickets alike with their place in the routing; the second keeps completed
 * tickets only and turns quantities and times into figures a report can add up. Sequence and
 * standard time are not stored on the row, so they follow the routing as it stands when read.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The operations of the job tickets: one row per step of the product's routing.
const char* TEB005()
{
    // An operation that is no longer in the routing still appears in VEB005, with WorkingProSn and
    // StandardWorkTime null. The match uses TechnicsNo and WorkingProNo, so an operation listed
    // twice in one routing would give its ticket row twice. StandardWorkTime has a different scale
    // in the two views: VEB005 shows the time of the routing step itself, while VEB005_01
    // multiplies it by the ticket quantity, so a step of 0.25 on a ticket of 40 reads 0.25 in one
    // and 10 in the other.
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
view VEB005_01  the operations of the completed job tickets with their work times, for the production-hours report
  ID                  int
  BlNo                text(20)                      "随工单号"
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  CompleteTime        datetime                      "完工时间"
  ClsNo               text(20)
  ClsName             text(100)                     "产品分类"
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)                     "产品系列"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品"
  WorkingProNo        text(20)
  WorkingProName      text(50)                      "工序"
  ProduceManNo        text(20)
  ProduceManNm        text(50)                      "操作员"
  WorkingProcedureNum decimal(18,4)                 "完成工序数"
  StandardWorkTime    decimal(18,4)                 "标准工时"
  AvailabilityTime    decimal(18,4)                 "有效工时"
  as
    SELECT O.ID, O.BlNo, S.ComNo, C.ComNm, S.ProduceDeptNo AS DeptNo, D.DeptNm, J.CompleteTime, V.ClsNo, V.ClsName, V.PrdCatenaNo,
           V.PrdCatenaName, S.ArrangeProPrdNo AS PrdWithinNo, V.PrdCode, V.PrdNm, O.WorkingProNo, W.WorkingProName, O.ProduceManNo,
           M.EmpNm AS ProduceManNm, J.Num AS WorkingProcedureNum, J.Num * COALESCE(E.StandardWorkTime, 0) AS StandardWorkTime,
           CASE WHEN O.ProduceStartTime IS NULL OR O.ProduceEndTime IS NULL THEN 0
                ELSE DATEDIFF(minute, O.ProduceStartTime, O.ProduceEndTime) / 60.0 END AS AvailabilityTime
    FROM TEB005 O
    INNER JOIN TEB004 J ON J.BlNo = O.BlNo
    LEFT OUTER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo
    LEFT OUTER JOIN TEA002 F ON F.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TEA003 E ON E.TechnicsNo = F.TechnicsNo AND E.WorkingProNo = O.WorkingProNo
    LEFT OUTER JOIN TEA001 W ON W.WorkingProNo = O.WorkingProNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = O.ProduceManNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = S.ProduceDeptNo
    WHERE J.CompleteTime IS NOT NULL
)";
}

} // namespace orvia::schema::account
