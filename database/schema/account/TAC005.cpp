#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The accounting subjects an expense subject is posted to: its charge, the
// write-off and the suspense subject. A subject may have several rows.
const char* TAC005()
{
    return R"(
table TAC005  accounting subjects of expense subjects
  ID                  identity
  BudgetSubjectNo     text(20)  "费用科目"
  ChargeSubjectNo     text(20)  "会计科目"
  RushSubjectNo       text(20)  "冲销科目"
  HandSubjectNo       text(20)  "挂帐科目"
  index BudgetSubjectNo

view VAC005  accounting subjects of expense subjects with their names
  ID                  int
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "费用科目"
  ChargeSubjectNo     text(20)
  ChargeSubjectName   text(100)  "会计科目"
  RushSubjectNo       text(20)
  RushSubjectName     text(100)  "冲销科目"
  HandSubjectNo       text(20)
  HandSubjectName     text(100)  "挂帐科目"
  as
    SELECT L.ID, L.BudgetSubjectNo, E.ChargeSubjectName AS BudgetSubjectName, L.ChargeSubjectNo, C.SubjectName AS ChargeSubjectName,
      L.RushSubjectNo, R.SubjectName AS RushSubjectName, L.HandSubjectNo, H.SubjectName AS HandSubjectName
    FROM TAC005 L LEFT OUTER JOIN TAC001 E ON E.ChargeSubjectNo = L.BudgetSubjectNo
      LEFT OUTER JOIN TAF134 C ON C.SubjectNo = L.ChargeSubjectNo
      LEFT OUTER JOIN TAF134 R ON R.SubjectNo = L.RushSubjectNo
      LEFT OUTER JOIN TAF134 H ON H.SubjectNo = L.HandSubjectNo
)";
}

} // namespace orvia::schema::account
