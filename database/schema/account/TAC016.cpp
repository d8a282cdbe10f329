#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Links of purchase and sales bill kinds to their business and tax subjects;
// a kind may have several, each known by all its values.
const char* TAC016()
{
    return R"(
table TAC016  bill kinds with their business and tax subjects
  ID                  identity
  BlKindNo            text(30)  "单据种类"
  OperationSubjectNo  text(20)  "业务科目"
  TaxSubjectNo        text(20)  "税金科目"
  unique BlKindNo, OperationSubjectNo, TaxSubjectNo

view VAC016  the links of bill kinds to subjects with their names
  ID                  int
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类"
  OperationSubjectNo  text(20)  "业务科目"
  OperationSubjectName text(50)  "业务科目"
  TaxSubjectNo        text(20)  "税金科目"
  TaxSubjectName      text(50)  "税金科目"
  as
    SELECT L.ID, L.BlKindNo, K.BlKindName, L.OperationSubjectNo, O.SubjectName AS OperationSubjectName,
           L.TaxSubjectNo, T.SubjectName AS TaxSubjectName
    FROM TAC016 L LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF134 O ON O.SubjectNo = L.OperationSubjectNo
    LEFT OUTER JOIN TAF134 T ON T.SubjectNo = L.TaxSubjectNo
)";
}

} // namespace orvia::schema::account
