/*
 * Builds nothing at run time: it hands back one constant text that declares the assembly bill
 * table and a view over it. The table keeps codes, and the view turns them into names through left
 * joins, so a bill with an unknown code still appears, with the name left null. The view also
 * works out whether the bill went through stock by looking for rows in TBC013 and TBC015 that name
 * it by kind and number. That answer is found on each read and is not stored with the bill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The assembled product comes into the depot it was made in; the stock-ins and
// stock-outs made from a bill ("出入库") name it as their source.
const char* TBC034()
{
    // One row in either TBC013 or TBC015 is enough to mark the bill. A bill with a single stock-in
    // gets OutInStMark 1, '已出入库' and 0 in both depot states; a bill with neither gets 0, '未出入库', 2
    // and 2. The pair of EXISTS tests stands in four columns and must be changed in all of them,
    // or they contradict each other. EXISTS, unlike a join, keeps the bill on one row when it has
    // several stock rows.
    return R"(
table TBC034  assembly bills
  ID                  identity
  BlKindNo            text(30) default 'TBC034'
  AssembleBN          text(30)
  ComNo               text(30)
  DeptNo              text(30)
  OperationEmpNo      text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4)
  DepotNo             text(30)
  RecManNo            text(30)
  RecDt               datetime
  AuditManNo          text(30)
  AuditDt             datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  AssembleCost        money
  Memo                text(500)
  OperationDt         datetime
  OperationTypeNo     text(20)
  index AssembleBN
  index PrdWithinNo

view VBC034  assembly bills with their names and whether they went in and out of stock
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  AssembleBN          text(30)
  ComNo               text(30)
  ComNm               text(50)
  DeptNo              text(30)
  DeptNm              text(100)
  OperationEmpNo      text(30)
  EmpNm               text(50)
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(200)
  MeasUnitName        text(50)
  Num                 decimal(18,4)
  DepotNo             text(30)
  DepotName           text(100)
  OperationDt         datetime
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  RecManNo            text(30)
  RecManNm            text(50)
  RecDt               datetime
  AuditManNo          text(30)
  AuditManNm          text(50)
  AuditDt             datetime
  AssembleCost        money
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  OutInStMark         bit
  OutInStMarkName     text(20)
  InDepotStateNo      int
  OutDepotStateNo     int
  as
    SELECT M.ID, M.BlKindNo, K.BlKindName, M.AssembleBN, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationEmpNo,
           E.EmpNm, M.PrdWithinNo, P.PrdCode, P.PrdNm, U.MeasUnitName, M.Num, M.DepotNo, W.DepotName, M.OperationDt,
           M.OperationTypeNo, T.OperationTypeName, M.RecManNo, R.EmpNm AS RecManNm, M.RecDt, M.AuditManNo,
           A.EmpNm AS AuditManNm, M.AuditDt, M.AssembleCost, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, M.Memo,
           CASE WHEN EXISTS (SELECT 1 FROM TBC013 I WHERE I.ShiftToBlKindNo = M.BlKindNo AND I.ShiftToBN = M.AssembleBN)
                  OR EXISTS (SELECT 1 FROM TBC015 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.AssembleBN)
                THEN 1 ELSE 0 END AS OutInStMark,
           CASE WHEN EXISTS (SELECT 1 FROM TBC013 I WHERE I.ShiftToBlKindNo = M.BlKindNo AND I.ShiftToBN = M.AssembleBN)
                  OR EXISTS (SELECT 1 FROM TBC015 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.AssembleBN)
                THEN '已出入库' ELSE '未出入库' END AS OutInStMarkName,
           CASE WHEN EXISTS (SELECT 1 FROM TBC013 I WHERE I.ShiftToBlKindNo = M.BlKindNo AND I.ShiftToBN = M.AssembleBN)
                  OR EXISTS (SELECT 1 FROM TBC015 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.AssembleBN)
                THEN 0 ELSE 2 END AS InDepotStateNo,
           CASE WHEN EXISTS (SELECT 1 FROM TBC013 I WHERE I.ShiftToBlKindNo = M.BlKindNo AND I.ShiftToBN = M.AssembleBN)
                  OR EXISTS (SELECT 1 FROM TBC015 O WHERE O.ShiftToBlKindNo = M.BlKindNo AND O.ShiftToBN = M.AssembleBN)
                THEN 0 ELSE 2 END AS OutDepotStateNo
    FROM TBC034 M
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = M.OperationTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = M.AuditManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
)";
}

} // namespace orvia::schema::account
