#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense claims linked to a bill (a service income bill's "报销单").
const char* TAF328()
{
    return R"(
table TAF328  expense claims linked to a bill
  owner 2904
  ID                  identity
  BlkindNo            text(20)
  BlNo                text(30)
  RelevancyKindNo     text(20)
  RelevancyBlNo       text(30)
  unique BlkindNo, BlNo, RelevancyKindNo, RelevancyBlNo

view VAF328_BX  the expense claims linked to a bill, with what the claims show
  ID                  int
  BlkindNo            text(20)
  BlNo                text(30)
  ChargeExpenseNo     text(30)
  ChargeBlKindNo      text(20)
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  budgetSubjectName   text(100)
  RenderAccountDt     datetime
  RecDt               datetime
  pDt                 datetime
  ExpenseSum          money
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  SquareManNo         text(20)
  SquareManName       text(100)
  CustNo              text(20)
  CustName            text(100)
  ContractNo          text(50)
  ProjNo              text(20)
  PayOutStateNm       text(20)
  as
    SELECT L.ID, L.BlkindNo, L.BlNo, L.RelevancyBlNo AS ChargeExpenseNo, L.RelevancyKindNo AS ChargeBlKindNo, C.ComNo, C.DeptNo,
           D.DeptNm, CAST(NULL AS VARCHAR(20)) AS EmpNo, CAST(NULL AS VARCHAR(50)) AS EmpNm,
           CAST(NULL AS VARCHAR(100)) AS budgetSubjectName, CAST(NULL AS DATETIME) AS RenderAccountDt,
           CAST(NULL AS DATETIME) AS RecDt, C.pDt, C.ExpenseSum, C.BlProcStateNo, P.BlProcStateName,
           CAST(NULL AS VARCHAR(10)) AS SquareManTypeNo, CAST(NULL AS VARCHAR(20)) AS SquareManTypeName,
           CAST(NULL AS VARCHAR(20)) AS SquareManNo, CAST(NULL AS VARCHAR(100)) AS SquareManName,
           CAST(NULL AS VARCHAR(20)) AS CustNo, CAST(NULL AS VARCHAR(100)) AS CustName, CAST(NULL AS VARCHAR(50)) AS ContractNo,
           CAST(NULL AS VARCHAR(20)) AS ProjNo, CAST(NULL AS VARCHAR(20)) AS PayOutStateNm
    FROM TAF328 L
    LEFT OUTER JOIN (SELECT ChargeExpenseNo, MIN(ComNo) AS ComNo, MIN(DeptNo) AS DeptNo, MIN(pDt) AS pDt, SUM(ExpenseSum) AS ExpenseSum,
                            MIN(BlProcStateNo) AS BlProcStateNo
                     FROM TCA004 GROUP BY ChargeExpenseNo) C ON C.ChargeExpenseNo = L.RelevancyBlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = C.DeptNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = C.BlProcStateNo
    WHERE L.RelevancyKindNo = 'TCA004'
)";
}

} // namespace orvia::schema::account
