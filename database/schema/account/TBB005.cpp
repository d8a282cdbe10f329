#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoice opening entries: sales made before the start of use and
// still to be invoiced, one per earlier bill. A verification (TBB006) that
// covers an entry writes its number into it; from then on the entry is
// invoiced (PaySum) and stays as it is.
const char* TBB005()
{
    return R"(
table TBB005  sales invoice opening entries
  owner 2315
  ID                  identity
  StartNo             text(30)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  BlNo                text(30)
  Sum                 decimal(19,4)
  InvVerifyNo         int
  unique StartNo
  index InvVerifyNo

view VBB005  sales invoice opening entries with their names and what is invoiced of them
  ID                  int
  StartNo             text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  Sum                 decimal(19,4)
  InvVerifyNo         int
  PaySum              decimal(19,4)
  UnPaySum            decimal(19,4)
  InvTypeName         text(50)
  as
    SELECT E.ID, E.StartNo, E.BlNo, E.ComNo, C.ComNm, E.SquareManTypeNo,
           CASE E.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' ELSE NULL END AS SquareManTypeName,
           E.CAUnitNo, P.SquareManName AS CAUnitNm, E.Sum, E.InvVerifyNo,
           CASE WHEN E.InvVerifyNo IS NULL THEN 0 ELSE ISNULL(E.Sum, 0) END AS PaySum,
           CASE WHEN E.InvVerifyNo IS NULL THEN ISNULL(E.Sum, 0) ELSE 0 END AS UnPaySum,
           (SELECT MIN(T.InvTypeName) FROM TBB004 I INNER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo
            INNER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo WHERE I.InvVerifyNo = E.InvVerifyNo) AS InvTypeName
    FROM TBB005 E
    LEFT OUTER JOIN TAF022 C ON C.ComNo = E.ComNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = E.SquareManTypeNo AND P.SquareManNo = E.CAUnitNo
)";
}

} // namespace orvia::schema::account
