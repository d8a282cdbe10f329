/*
 * Supplies the schema text of the purchase plan heads and of their view. The view adds names and
 * derives an approval state from BlProcStateNo. It also derives a purchase state by counting the
 * plan's lines in TBA014 that are not yet fully ordered, so raising AddupTurnNum there moves the
 * state here.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines are summed per BlNo before the join, so a plan stays one row; joining TBA014 directly
// would repeat the head for each line. Grouping by BlNo without the kind is enough because BlNo
// alone is unique in TBA013.
const char* TBA013()
{
    // OpenLines counts lines whose AddupTurnNum is below Num. Lines of 10 with 4 taken and 5 with
    // 5 taken give OpenLines 1, so StockStateNo is 1, 未采购; once the first reaches 10 the count is
    // 0 and the plan reads 已采购. A line taken beyond its Num counts as closed, and a plan without
    // lines also gets 0 through the COALESCE.
    return R"(
table TBA013  purchase plans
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
  Memo                text(500)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  unique BlNo
  index OperationDt

view VBA013  the purchase plans with names, approval state (0 approved) and purchase state (0 all ordered)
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
  OperationEmpNm      text(50)
  RecManNo            text(20)
  RecManNm            text(50)
  RecDt               datetime
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ExamineStateNo      int
  ExamineStateName    text(20)
  StockStateNo        int
  StockStateName      text(20)
  as
    SELECT M.ID, M.BlKindNo, K.BlKindName, M.BlNo, M.OperationDt, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm,
           M.OperationEmpNo, E.EmpNm AS OperationEmpNm, M.RecManNo, R.EmpNm AS RecManNm, M.RecDt, M.OperationTypeNo,
           O.OperationTypeName, M.Memo, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           M.ShiftToBlKindNo, M.ShiftToBlNo,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName,
           CASE WHEN COALESCE(L.OpenLines, 0) = 0 THEN 0 ELSE 1 END AS StockStateNo,
           CASE WHEN COALESCE(L.OpenLines, 0) = 0 THEN '已采购' ELSE '未采购' END AS StockStateName
    FROM TBA013 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(CASE WHEN COALESCE(AddupTurnNum, 0) < COALESCE(Num, 0) THEN 1 ELSE 0 END) AS OpenLines
                     FROM TBA014 GROUP BY BlNo) L ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
)";
}

} // namespace orvia::schema::account
