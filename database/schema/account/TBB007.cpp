/*
 * Defines the rebate bill head and two views that read it at different levels; the rebates
 * themselves are rows of TBB008, tied to their bill by BlNo alone, which works because BlNo is
 * unique here. VBB007 gives one row per bill and folds the rebates into a single sum. VBB007_1
 * gives one row per rebate and repeats the bill's data on each, so its ID is that of the TBB008
 * row and not of the bill. Adding up bill fields over VBB007_1 would count a bill once per rebate.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales rebate bills: the rebates the company granted a customer, with
// an optional contract number.
const char* TBB007()
{
    // A bill with rebates of 300 and 200 shows RtnSum 500 in VBB007 and two rows, 300 and 200, in
    // VBB007_1. A bill without rebates keeps its row in VBB007, where COALESCE turns the missing
    // sum into 0, but is absent from VBB007_1 because of the inner join. CheckStateName knows only
    // STA and INS as not approved; a new state placed before approval must be added to that list,
    // or it shows as approved. The alias R means the employee in the first view and the rebate row
    // in the second, so joins cannot be copied between them unchanged.
    return R"(
table TBB007  sales rebate bills: the rebates the company granted a customer
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  CAUnitNo            text(20)
  RecManNo            text(20)
  Memo                text(500)
  ContractNo          text(50)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  unique BlNo
  index OperationDt
  index ComNo, CAUnitNo

view VBB007  the sales rebate bills with names, approval state and the sum of their rebates
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  ContractNo          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  CheckStateName      text(20)
  RtnSum              money
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OperationDt, M.BlDt, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, M.RecManNo,
           R.EmpNm AS RecManName, M.Memo, M.ContractNo, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN '未审批' ELSE '已审批' END AS CheckStateName,
           COALESCE(T.RtnSum, 0) AS RtnSum
    FROM TBB007 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(RtnSum) AS RtnSum FROM TBB008 GROUP BY BlNo) T ON T.BlNo = M.BlNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo

view VBB007_1  the sales rebates granted, a row each, with their bill, customer and names
  ID                  int
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  RecManNo            text(20)
  RecManName          text(50)
  ContractNo          text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  RtnKindNo           text(20)
  RtnKindName         text(50)
  RtnSum              money
  Brief               text(500)
  PDt                 datetime
  FDt                 datetime
  BrdClsNo            text(20)
  BrdClsName          text(200)
  DeptNo              text(20)
  DeptNm              text(100)
  DutyEmpNo           text(20)
  EmpNm               text(50)
  as
    SELECT R.ID, M.BlNo, M.OperationDt, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, M.RecManNo, E.EmpNm AS RecManName, M.ContractNo,
           M.Memo, M.BlProcStateNo, R.RtnKindNo, K.RtnKindName, R.RtnSum, R.Brief, R.PDt, R.FDt, R.BrdClsNo, B.BrdClsName,
           R.DeptNo, D.DeptNm, R.OperationEmpNo AS DutyEmpNo, O.EmpNm
    FROM TBB008 R
    INNER JOIN TBB007 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = R.RtnKindNo
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 O ON O.EmpNo = R.OperationEmpNo
)";
}

} // namespace orvia::schema::account
