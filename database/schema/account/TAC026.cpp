/*
 * Describes a link table between employees and expense subjects, and a view that fills in the
 * subject's code, name and path from TAC001.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense subjects each employee may claim: one row per employee and subject.
const char* TAC026()
{
    // The unique pair leads with EmpNo, so the index serves searches by subject alone. A link
    // whose subject is not in TAC001 stays in the view with null names.
    return R"(
table TAC026  expense subjects an employee may claim
  owner 3765
  ID                  identity
  EmpNo               text(20)  "员工"
  ChargeSubjectNo     text(20)  "可报科目"
  unique EmpNo, ChargeSubjectNo
  index ChargeSubjectNo

view VAC026  claimable subjects with their names
  ID                  int
  EmpNo               text(20)   "员工"
  ChargeSubjectNo     text(20)   "支出科目编码"
  ChargeSubjectCode   text(50)   "助记码"
  ChargeSubjectName   text(100)  "可报科目"
  NoPath              text(400)
  ListSn              int
  as
    SELECT L.ID, L.EmpNo, L.ChargeSubjectNo, S.ChargeSubjectCode, S.ChargeSubjectName, S.Nopath AS NoPath, S.ListSn
    FROM TAC026 L LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.ChargeSubjectNo
)";
}

} // namespace orvia::schema::account
