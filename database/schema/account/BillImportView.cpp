/*
 * Composes the text of a view over a master table and its line table, with the table names and the
 * bill kind spliced in. The names come from left joins, so a bill with an unmatched number or
 * without lines still gives its row.
 */
#include "database/schema/account/BillImportView.h"

namespace orvia::schema::account {

std::string BillImportView(const char* view, const char* caption, const char* masterTable, const char* lineTable,
                           const char* kind)
{
    // Strings rather than pointers, so that + can join them to the literals below.
    const std::string m = masterTable, l = lineTable;
    // The line join takes the lowest RowNo only, which keeps one row a bill, while the totals run
    // in subqueries over all its lines. A bill with lines of 10 and 20 shows the first line's
    // product and a UnTxSum of 30; one without lines has null sums.
    return std::string("view ") + view + "  " + caption + R"(
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(100)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(200)
  RecManNo            text(20)
  RecManNm            text(50)
  DepotNo             text(20)
  DepotName           text(100)
  DepotNm             text(100)
  OperationDt         datetime
  Memo                text(500)
  PrdWithinNo         text(20)
  PrdNm               text(200)
  UnTxSum             money
  TAX                 money
  as
    SELECT M.BlNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.EmpNo, E.EmpNm, M.CAUnitNo, U.CAUnitNm, M.RecManNo, R.EmpNm AS RecManNm,
           M.DepotNo, W.DepotName, W.DepotName AS DepotNm, M.OperationDt, M.Memo, L.PrdWithinNo, P.PrdNm,
           (SELECT SUM(X.UnTxSum) FROM )" + l + R"( X WHERE X.BlKindNo = M.BlKindNo AND X.BlNo = M.BlNo) AS UnTxSum,
           (SELECT SUM(X.Tax) FROM )" + l + R"( X WHERE X.BlKindNo = M.BlKindNo AND X.BlNo = M.BlNo) AS TAX
    FROM )" + m + R"( M
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = M.DepotNo
    LEFT OUTER JOIN )" + l + R"( L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo
         AND L.RowNo = (SELECT MIN(Y.RowNo) FROM )" + l + R"( Y WHERE Y.BlKindNo = M.BlKindNo AND Y.BlNo = M.BlNo)
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    WHERE M.BlKindNo = ')" + kind + "'\n";
}

} // namespace orvia::schema::account
