#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA007()
{
    return R"(
table TBA007  the rebates of a purchase rebate bill, one a row
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnSum              money
  Brief               text(500)
  PDt                 datetime
  FDt                 datetime
  BrdClsNo            text(20)
  DeptNo              text(20)
  OperationEmpNo      text(20)
  index BlNo
  index RtnKindNo

view VBA007  the rebates with the names of kind, brand class, department and employee
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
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
  OperationEmpNo      text(20)
  EmpNm               text(50)
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.RtnKindNo, K.RtnKindName, R.RtnSum, R.Brief, R.PDt, R.FDt, R.BrdClsNo,
           B.BrdClsName, R.DeptNo, D.DeptNm, R.OperationEmpNo, E.EmpNm
    FROM TBA007 R
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = R.RtnKindNo
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo

view VBA006_Balance  the rebate balance of each company, supplier and brand class: rebates granted and returned on receipts, less those receipts took
  ComNo               text(20)
  CAUnitNo            text(20)
  BrdClsNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, BrdClsNo, SUM(RtnSum) AS RtnSum
    FROM (SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo, R.RtnSum
          FROM TBA007 R INNER JOIN TBA006 M ON M.BlNo = R.BlNo
          UNION ALL
          SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo,
                 CASE WHEN R.BlKindNo = 'TBC001_2' THEN R.TxSum ELSE 0 - R.TxSum END AS RtnSum
          FROM TBC021 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
          WHERE R.BlKindNo IN ('TBC001', 'TBC001_2')) B
    GROUP BY ComNo, CAUnitNo, BrdClsNo

view VBA006_SplBalance  the rebate balance of each company and supplier over all brand classes
  ComNo               text(20)
  CAUnitNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, SUM(RtnSum) AS RtnSum FROM VBA006_Balance GROUP BY ComNo, CAUnitNo
)";
}

} // namespace orvia::schema::account
