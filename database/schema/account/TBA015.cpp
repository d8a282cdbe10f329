/*
 * Supplies the schema text of the heads of storage-place moves and of a view with their names and
 * states. The head names one depot for the whole bill, and the places goods leave and enter stand
 * on the product rows in TBA016. Names come from lookup tables by outer join, so a head with a
 * missing number still shows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA015()
{
    // TAF074 is joined twice, as K for the depot's manager and as R for the recorder, because the
    // two numbers on a bill may differ. BlActStateName is 活动 for exactly 'Active'; other values,
    // null included, give 暂停. The index starts with ComNo, so it serves a search by company or by
    // company and depot, but hardly one by depot alone. The column list and the select list name
    // the same columns in the same order; change them together.
    return R"(
table TBA015  storage-place moves: goods of one depot moved from one storage place to another
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) not null
  OperationDt         datetime
  ComNo               text(20)
  DeptNo              text(20)
  DepotManageEmpNo    text(20)
  DepotNo             text(20)
  OperationTypeNo     text(20)
  RecDt               datetime
  RecManNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  unique BlNo
  index ComNo, DepotNo

view VBA015  the storage-place moves with their names and states
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)  "公司"
  DeptNo              text(20)
  DeptNm              text(100)  "部门"
  DepotManageEmpNo    text(20)
  DepotManageEmpNm    text(50)
  DepotNo             text(20)
  DepotName           text(100)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  RecDt               datetime
  RecManNo            text(20)
  RecEmpNm            text(50)
  BlKindName          text(100)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.DepotManageEmpNo,
           K.EmpNm AS DepotManageEmpNm, M.DepotNo, P.DepotName, M.OperationTypeNo, O.OperationTypeName, M.RecDt, M.RecManNo,
           R.EmpNm AS RecEmpNm, B.BlKindName, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, M.Memo
    FROM TBA015 M
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 K ON K.EmpNo = M.DepotManageEmpNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
)";
}

} // namespace orvia::schema::account
