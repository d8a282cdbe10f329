/*
 * Returns the schema text of the planned-price bill's head, table TBB018, and of its list view
 * VBB018. The head says where and from when prices hold; the products and their prices are in
 * TBB019. VBB019 reads the heads twice, once for a row's own bill and once to find the bill before
 * it, by company, depot and ChangePriceDt.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Date, company and depot are held here once for the whole bill. The product rows reach them
// through BlNo alone, so a change to one of them also changes which earlier price VBB019 finds.
const char* TBB018()
{
    // Company and depot are the bill's own columns here, not taken from another bill as in VBB015.
    // The name lookups are outer joins, so a bill with an empty or unknown code stays in the list
    // with a NULL name. TAF074 is joined once for the recorder and once for PALEmpNo.
    return R"(
table TBB018  planned-price bills: the planned prices of one depot from a price-change date
  ID                  identity
  BlNo                text(20) key
  RecDt               datetime
  RecManNo            text(20)
  ChangePriceDt       datetime
  AdjCloseDt          datetime
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  OperationTypeNo     text(20)
  PALDeptNo           text(20)
  PALEmpNo            text(20)
  DepotNo             text(20)
  ComNo               text(20)
  Memo                text(500)
  index DepotNo
  index ChangePriceDt

view VBB018  planned-price bills with the names the list shows
  ID                  int
  BlNo                text(20)
  RecDt               datetime
  RecManNo            text(20)
  RecManName          text(50)
  ChangePriceDt       datetime
  AdjCloseDt          datetime
  BlKindNo            text(20)
  BlKindName          text(100)
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  PALDeptNo           text(20)
  PALDeptNm           text(100)
  PALEmpNo            text(20)
  PALEmpNm            text(50)
  DepotNo             text(20)
  DepotName           text(100)
  ComNo               text(20)
  ComNm               text(50)
  Memo                text(500)
  as
    SELECT M.ID, M.BlNo, M.RecDt, M.RecManNo, R.EmpNm AS RecManName, M.ChangePriceDt, M.AdjCloseDt, M.BlKindNo, B.BlKindName,
           M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName,
           M.OperationTypeNo, O.OperationTypeName, M.PALDeptNo, D.DeptNm AS PALDeptNm, M.PALEmpNo, E.EmpNm AS PALEmpNm,
           M.DepotNo, P.DepotName, M.ComNo, C.ComNm, M.Memo
    FROM TBB018 M
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.PALDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.PALEmpNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
)";
}

} // namespace orvia::schema::account
