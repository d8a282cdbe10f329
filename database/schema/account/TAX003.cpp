/*
 * Declares the education records and a view that adds two names to them. The view finds the
 * employee in TAF074 through ManNo and the education type in TAX016 through EducateTypeNo; the
 * school and certificate names are stored as text in the record.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The education history of the employees.
const char* TAX003()
{
    // The view puts the two dates before the certificate columns, where the table has them after,
    // and its SELECT follows the view's order. A missing employee or type gives a null name, not a
    // lost row.
    return R"(
table TAX003  education history of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  EducateOrganName    text(50)
  EducateText         text(50)
  EducateTypeNo       text(20)
  IfKnowledgeCertificate bit
  CertificateName     text(50)
  StartDt             datetime
  StopUseDt           datetime
  Memo                text(500)
  index ManNo

view VAX003_1  education history with the employee's and the education type's names
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  EducateOrganName    text(50)
  EducateText         text(50)
  EducateTypeNo       text(20)
  EducateTypeName     text(50)
  StartDt             datetime
  StopUseDt           datetime
  IfKnowledgeCertificate bit
  CertificateName     text(50)
  Memo                text(500)
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.EducateOrganName, R.EducateText, R.EducateTypeNo, T.EducateTypeName, R.StartDt,
           R.StopUseDt, R.IfKnowledgeCertificate, R.CertificateName, R.Memo
    FROM TAX003 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo LEFT OUTER JOIN TAX016 T ON T.EducateTypeNo = R.EducateTypeNo
)";
}

} // namespace orvia::schema::account
