/*
 * Supplies the schema text of the requisition heads and of their view. The view adds names from
 * lookup tables and derives two states that the table does not store. Whether a requisition is
 * planned is read from the links in TBA019, and whether it is approved from its own BlProcStateNo.
 * Writing or deleting a link therefore changes the plan state without touching the head.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A requisition is identified by BlKindNo and BlNo together, because the same BlNo may stand under
// two kinds. A join or lookup by BlNo alone could mix a goods requisition with a finished-goods
// request.
const char* TBA010()
{
    // One linked line is enough for PlanStateNo 1: of five lines with one taken, the requisition
    // already reads 已计划. EXISTS keeps one row a requisition, where a join to TBA019 would repeat
    // the head for each link. The number and the name of a state repeat the same test, so change
    // both together. The two numbers run opposite ways: 1 means planned in PlanStateNo but not yet
    // approved in ExamineStateNo. TAS030 and TAF074 are joined twice, since a head holds two kinds
    // and two employees.
    return R"(
table TBA010  goods requisitions (TBA010) and finished-goods requests (TBA010_1), numbered apart
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  DeptNo              text(20)
  OperationEmpNo      text(20)
  RecManNo            text(20)
  RecDt               datetime
  OperationTypeNo     text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ShiftOutBlKindNo    text(30)
  ShiftOutBlNo        text(30)
  Memo                text(500)
  unique BlKindNo, BlNo
  index OperationDt
  index ShiftOutBlKindNo, ShiftOutBlNo

view VBA010  the requisitions with names, plan state (1 a line went into a plan or order) and approval state (0 approved)
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  OperationEmpName    text(50)
  RecManNo            text(20)
  RecManName          text(50)
  RecDt               datetime
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  ShiftOutBlKindNo    text(30)
  ShiftOutBlKindName  text(100)  "转出单据种类"
  ShiftOutBlNo        text(30)
  Memo                text(500)
  PlanStateNo         int  "计划状态"
  PlanStateName       text(20)  "计划状态"
  ExamineStateNo      int
  ExamineStateName    text(20)
  as
    SELECT M.ID, M.BlKindNo, K.BlKindName, M.BlNo, M.OperationDt, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationEmpNo,
           E.EmpNm AS OperationEmpName, M.RecManNo, R.EmpNm AS RecManName, M.RecDt, M.OperationTypeNo, O.OperationTypeName,
           M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           M.ShiftOutBlKindNo, SK.BlKindName AS ShiftOutBlKindName, M.ShiftOutBlNo, M.Memo,
           CASE WHEN EXISTS (SELECT 1 FROM TBA019 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) THEN 1 ELSE 0 END
             AS PlanStateNo,
           CASE WHEN EXISTS (SELECT 1 FROM TBA019 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) THEN '已计划'
                ELSE '未计划' END AS PlanStateName,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName
    FROM TBA010 M
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = M.ShiftOutBlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
)";
}

} // namespace orvia::schema::account
