#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Opening stock entered one record at a time: the quantity per company, depot
// and product on the day before the company's opening date, and the total
// quantity and cost per company and product that the entries move.
const char* TBC019()
{
    return R"(
table TBC019  opening stock entries per company, depot and product
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Dt                  datetime
  SepDepotStNum       float
  unique ComNo, DepotNo, PrdWithinNo, Dt

view VBC019  the opening stock entries of the companies in use, on the day before each one's opening date, with their names and shares of the cost
  ID                  int
  ComNo               text(30)
  ComNm               text(50)
  DepotNo             text(30)
  DepotName           text(100)
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(500)
  Dt                  datetime
  SepDepotStNum       float
  StCost              money
  as
    SELECT E.ID, E.ComNo, C.ComNm, E.DepotNo, P.DepotName, E.PrdWithinNo, R.PrdCode, R.PrdNm, E.Dt, E.SepDepotStNum,
           CASE WHEN COALESCE(S.StNum, 0) <> 0 THEN S.StCost / S.StNum ELSE 0 END * E.SepDepotStNum AS StCost
    FROM TBC019 E
    JOIN TAF022 C ON C.ComNo = E.ComNo AND C.StopUseState = 1 AND E.Dt = DATEADD(day, -1, C.StartAccountDt)
    LEFT OUTER JOIN TBC020 S ON S.ComNo = E.ComNo AND S.PrdWithinNo = E.PrdWithinNo AND S.Dt = E.Dt
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = E.DepotNo
    LEFT OUTER JOIN TAF068 R ON R.PrdWithinNo = E.PrdWithinNo
)";
}

} // namespace orvia::schema::account
