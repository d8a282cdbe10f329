/*
 * Supplies the schema text of the monthly rebate transfer-out bills and of their view. The table
 * keeps the month as six characters in YearMonth, and the view cuts its readable month and its
 * year from that column. The names of company, recorder and processing state come from lookup
 * tables by outer join.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA009()
{
    // OperationDt changes meaning between table and view: in the view it is the month as text, and
    // the table's datetime is found under OperationDt2. A YearMonth of '202403' gives OperationDt
    // '2024-03' and Data '2024', so the column must hold four digits of year and two of month
    // without a separator. The unique pair ComNo, YearMonth rests on the same form, as a month
    // written in two ways would pass as two months.
    return R"(
table TBA009  rebate transfer-out bills: the purchase rebates a company transfers out in a month, one bill a month
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationDt         datetime
  YearMonth           text(6)
  ComNo               text(20)
  RecDt               datetime
  RecManNo            text(20)
  Memo                text(500)
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  unique BlNo
  unique ComNo, YearMonth

view VBA009  the rebate transfer-out bills with their month as text, names and states
  ID                  int
  BlNo                text(30)
  BlKindNo            text(30)
  OperationDt         text(7)  "年月"
  OperationDt2        datetime
  ComNo               text(20)
  ComNm               text(50)  "公司"
  RecDt               datetime
  RecManNo            text(20)
  RecManNm            text(50)
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  Data                text(4)
  CheckStateName      text(20)
  as
    SELECT M.ID, M.BlNo, M.BlKindNo, SUBSTRING(M.YearMonth, 1, 4) + '-' + SUBSTRING(M.YearMonth, 5, 2) AS OperationDt,
           M.OperationDt AS OperationDt2, M.ComNo, C.ComNm, M.RecDt, M.RecManNo, R.EmpNm AS RecManNm, M.TxSum, M.Taxrate,
           M.UnTxSum, M.Tax, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, M.Memo,
           SUBSTRING(M.YearMonth, 1, 4) AS Data,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN '未审批' ELSE '已审批' END AS CheckStateName
    FROM TBA009 M
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
)";
}

} // namespace orvia::schema::account
