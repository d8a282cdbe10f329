/*
 * Gives the schema text of the table that books a bill's amount on a credit line, and of a view
 * that shows each booking with the state of its line. The rows are what VAF217 sums into the used
 * amount.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bills that use a credit line, written by the sales bills, with their
// credit examination.
const char* TAF218()
{
    // A new booking starts unexamined, yet its Sum counts against the line at once, because VAF217
    // sums without regard to the examination. Ifoverdue comes from VAF217, which compares with the
    // current date, so it can change from one day to the next without a write here. A null
    // examination state reads as not approved.
    return R"(
table TAF218  the bills that use a credit line
  writer 2460 a delivery keeps the link to the credit line it uses, with its amount
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CredStandingNo      text(20)
  Sum                 money
  CredStandingExamineState bit default 0
  CredStandingExamineManNo text(20)
  CredStandingExamineTime datetime
  Memo                text(500)
  index CredStandingNo
  index BlNo

view VAF218  the bills of a credit line with their examination
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  CredStandingNo      text(20)
  Sum                 money
  Ifoverdue           text(30)
  IfoverdueState      bit
  CredStandingExamineState bit
  CredStandingExamine text(30)
  CredStandingExamineManNo text(20)
  CredStandingExamineManNm text(50)
  CredStandingExamineTime datetime
  Memo                text(500)
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.CredStandingNo, B.Sum, L.Ifoverdue, L.IfoverdueState, B.CredStandingExamineState,
           CASE WHEN B.CredStandingExamineState = 1 THEN '已审批' ELSE '未审批' END AS CredStandingExamine,
           B.CredStandingExamineManNo, E.EmpNm AS CredStandingExamineManNm, B.CredStandingExamineTime, B.Memo
    FROM TAF218 B
    LEFT OUTER JOIN VAF217 L ON L.CredStandingNo = B.CredStandingNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.CredStandingExamineManNo
)";
}

} // namespace orvia::schema::account
