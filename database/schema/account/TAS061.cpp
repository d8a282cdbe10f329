/*
 * Returns the schema text of a log that stores names and numbers as they were before a change,
 * with a view that sets each entry beside its operator and a later name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS061()
{
    // For kinds other than '1' and '2' the new name is read from the entry with the next higher ID
    // for the same NoType and No, since each entry holds the old name only. With kind '3', entries
    // 5 'A' and 9 'B' give B for 5 and NULL for 9.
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

view VAS061  the change log with the operator and the record's present name (products and external units; other kinds: the name the change gave)
  ID                  int
  NoType              text(10)
  No                  text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  PrimaryName         text(200)
  PrdWithinNm         text(500)
  HandlerNo           text(20)
  EmpNm               text(50)
  HandleTime          text(30)
  as
    SELECT L.ID, L.NoType, L.No, CASE WHEN L.NoType = '2' THEN L.No ELSE NULL END AS CAUnitNo, U.CAUnitNm, L.PrimaryName,
           CASE WHEN L.NoType = '1' THEN (SELECT P.PrdNm FROM TAF068 P WHERE P.PrdWithinNo = L.No)
                WHEN L.NoType = '2' THEN U.CAUnitNm
                ELSE (SELECT N.PrimaryName FROM TAS061 N WHERE N.NoType = L.NoType AND N.No = L.No AND N.ID =
                      (SELECT MIN(M.ID) FROM TAS061 M WHERE M.NoType = L.NoType AND M.No = L.No AND M.ID > L.ID)) END AS PrdWithinNm,
           L.HandlerNo, TAF074.EmpNm, L.HandleTime
    FROM TAS061 L
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = L.HandlerNo
    LEFT OUTER JOIN TAF071 U ON L.NoType = '2' AND U.CAUnitNo = L.No
)";
}

} // namespace orvia::schema::account
