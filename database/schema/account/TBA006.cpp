/*
 * Returns the schema text of the rebate bill headers and of views that follow rebates from grant
 * to use. The granted amounts are in TBA007, one row a rebate, and the amounts receipts take or
 * returns give back are in TBC021. VBA006 and VBA006_1 show the bills and their single rebates.
 * VBA006_Balance merges both sources into a balance, VBA006_SplBalance adds that up over the brand
 * classes, and VBA006_2 lists the same movements one by one. VBA006_SplBalance reads
 * VBA006_Balance and so has to come after it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VBA006_Balance counts granted rebates and TBC001_2 rows as plus and TBC001 rows as minus: 100
// granted, 30 taken and 10 given back leave 80. VBA006_2 puts the same amounts in two columns,
// BrMoney 110 and RtMoney 30, whose difference is again 80. The two must treat bill kinds alike: a
// kind added to the WHERE alone falls into the ELSE and counts as taken. Neither filters on
// BlProcStateNo; VBA006_2 passes it on for its reader to filter by.
const char* TBA006()
{
    // UNION ALL is needed in the balance: a plain UNION would merge two equal rebates of 50 for
    // the same company, supplier and brand class into one. VBA006 adds up TBA007 by bill before
    // joining and shows 0 for a bill without rebates, while VBA006_1 leaves such a bill out
    // through its inner join. Rebate parties are suppliers, so SquareManTypeNo is the constant
    // 'WLDW'. In VBA006_2 the typed nulls fill RtnKindNo and Brief for receipt rows, which have
    // neither, and keep both halves of the union alike.
    return R"(
table TBA006  purchase rebate bills: the rebates a supplier granted the company
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime  "制单日期"
  ComNo               text(20)
  CAUnitNo            text(20)  "供应商"
  RecManNo            text(20)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RtnVerifyNo         int
  unique BlNo
  index OperationDt
  index ComNo, CAUnitNo

view VBA006  the rebate bills with names, approval state and the sum of their rebates
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime  "制单日期"
  ComNo               text(20)
  ComNm               text(50)  "公司"
  CAUnitNo            text(20)  "供应商"
  CAUnitNm            text(100)  "供应商"
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  CheckStateName      text(20)
  RtnSum              money
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OperationDt, M.BlDt, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, M.RecManNo,
           R.EmpNm AS RecManName, M.Memo, M.BlProcStateNo, S.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN '未审批' ELSE '已审批' END AS CheckStateName,
           COALESCE(T.RtnSum, 0) AS RtnSum
    FROM TBA006 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(RtnSum) AS RtnSum FROM TBA007 GROUP BY BlNo) T ON T.BlNo = M.BlNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo

view VBA006_RtnSum  rebate bills receipts cancelled rebates of (none until receipts take rebate bills)
  BlKindNo            text(30)
  BlNo                text(30)
  CancelRtnStateNo    int
  as
    SELECT BlKindNo, BlNo, 0 AS CancelRtnStateNo FROM TBA006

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
view VBA006_1  the rebates granted, one row a rebate of a rebate bill, with its bill's company, supplier and state
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  SquareManTypeNo     text(10)
  RecManNo            text(20)
  RecManName          text(50)
  RtnKindNo           text(20)
  RtnKindName         text(50)
  RtnSum              money
  Brief               text(500)
  PDt                 datetime
  FDt                 datetime
  BrdClsNo            text(20)
  BrdClsName          text(200)
  DeptNo              text(20)
  DeptNM              text(100)
  OperationEmpNo      text(20)
  EmpNM               text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  as
    SELECT R.ID, M.BlKindNo, M.BlNo, R.RowNo, M.OperationDt, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, 'WLDW' AS SquareManTypeNo,
           M.RecManNo, E.EmpNm AS RecManName, R.RtnKindNo, K.RtnKindName, R.RtnSum, R.Brief, R.PDt, R.FDt, R.BrdClsNo, B.BrdClsName,
           R.DeptNo, D.DeptNm AS DeptNM, R.OperationEmpNo, O.EmpNm AS EmpNM, M.Memo, M.BlProcStateNo, M.BlActStateNo
    FROM TBA007 R
    INNER JOIN TBA006 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = R.RtnKindNo
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 O ON O.EmpNo = R.OperationEmpNo

view VBA006_2  the movements of the rebate balance of a company, supplier and brand class: rebates granted and given back by returns in, rebates receipts took out
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  SquareManTypeNo     text(10)
  BrdClsNo            text(20)
  BrdClsName          text(200)
  RtnKindNo           text(20)
  RtnKindName         text(50)
  BrMoney             money
  RtMoney             money
  Brief               text(500)
  Memo                text(500)
  BlProcStateNo       text(10)
  as
    SELECT B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.ComNo, C.ComNm, B.CAUnitNo, U.CAUnitNm, 'WLDW' AS SquareManTypeNo,
           B.BrdClsNo, T.BrdClsName, B.RtnKindNo, R.RtnKindName, B.BrMoney, B.RtMoney, B.Brief, B.Memo, B.BlProcStateNo
    FROM (SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.CAUnitNo, L.BrdClsNo, L.RtnKindNo, COALESCE(L.RtnSum, 0) AS BrMoney,
                 CAST(0 AS MONEY) AS RtMoney, L.Brief, M.Memo, M.BlProcStateNo
          FROM TBA007 L INNER JOIN TBA006 M ON M.BlNo = L.BlNo
          UNION ALL
          SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.CAUnitNo, L.BrdClsNo, CAST(NULL AS VARCHAR(20)),
                 CASE WHEN M.BlKindNo = 'TBC001_2' THEN COALESCE(L.TxSum, 0) ELSE CAST(0 AS MONEY) END,
                 CASE WHEN M.BlKindNo = 'TBC001_2' THEN CAST(0 AS MONEY) ELSE COALESCE(L.TxSum, 0) END,
                 CAST(NULL AS VARCHAR(500)), M.Memo, M.BlProcStateNo
          FROM TBC021 L INNER JOIN TBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE M.BlKindNo IN ('TBC001', 'TBC001_2')) B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAF075 T ON T.BrdClsNo = B.BrdClsNo
    LEFT OUTER JOIN TAF108 R ON R.RtnKindNo = B.RtnKindNo
)";
}

} // namespace orvia::schema::account
