#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS061()
{
    return R"(
table TAS061  change log: the names and numbers records had before they were changed
  shared the names records had before whoever changed them
  ID                  identity
  NoType              text(10)
  No                  text(50)
  PrimaryName         text(200)
  HandlerNo           text(20)
  HandleTime          text(30)
  index NoType, No

view VAS061  the change log with the name each change gave (the one the next change replaced) and the operator
  ID                  int
  NoType              text(10)
  No                  text(50)
  CAUnitNm            text(100)
  PrimaryName         text(200)
  PrdWithinNm         text(200)
  HandlerNo           text(20)
  EmpNm               text(50)
  HandleTime          text(30)
  as
    SELECT L.ID, L.NoType, L.No, CAST(NULL AS VARCHAR(100)) AS CAUnitNm, L.PrimaryName,
           (SELECT N.PrimaryName FROM TAS061 N WHERE N.NoType = L.NoType AND N.No = L.No AND N.ID =
               (SELECT MIN(M.ID) FROM TAS061 M WHERE M.NoType = L.NoType AND M.No = L.No AND M.ID > L.ID)) AS PrdWithinNm,
           L.HandlerNo, TAF074.EmpNm, L.HandleTime
    FROM TAS061 L
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = L.HandlerNo
)";
}

} // namespace orvia::schema::account
