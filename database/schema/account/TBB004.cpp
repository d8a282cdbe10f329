#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoices, one per number of a book; a number belongs to one book
// only. An invoice is "WY" (not used), "YY" (used: linked with an amount and a
// date to sales, by a verification TBB006), "ZF" (void) or "ZX" (logged out
// with its book).
const char* TBB004()
{
    return R"(
table TBB004  sales invoices, one per number of a book
  detail of TBB003
  ID                  identity
  InvBookNo           text(20)
  RowNo               int
  RowMark             int
  InvNo               int
  MakeOutSum          decimal(19,4)
  MakeOutDt           datetime
  InvVerifyNo         int
  InvStateNo          text(10)
  HandleManNo         text(20)
  unique InvNo
  index InvBookNo
  index InvVerifyNo

view VBB004  sales invoices with their state and handler names
  ID                  int
  InvBookNo           text(20)
  RowNo               int
  RowMark             int
  InvNo               int
  MakeOutSum          decimal(19,4)
  MakeOutDt           datetime
  InvVerifyNo         int
  InvStateNo          text(10)
  InvStateName        text(20)
  HandleManNo         text(20)
  HandleManName       text(50)
  ComNo               text(20)
  as
    SELECT I.ID, I.InvBookNo, I.RowNo, I.RowMark, I.InvNo, I.MakeOutSum, I.MakeOutDt, I.InvVerifyNo, I.InvStateNo, S.InvStateName,
           I.HandleManNo, E.EmpNm AS HandleManName, B.ComNo
    FROM TBB004 I
    LEFT OUTER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo
    LEFT OUTER JOIN TAS023 S ON S.InvStateNo = I.InvStateNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = I.HandleManNo

view VBB004_1  sales invoices under each bill or contract of their verification
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  InvBookNo           text(20)
  InvNo               int
  MakeOutSum          decimal(19,4)
  MakeOutDt           datetime
  InvVerifyNo         int
  InvStateNo          text(10)
  InvStateName        text(20)
  HandleManNo         text(20)
  HandleManName       text(50)
  as
    SELECT I.ID, B.BlKindNo, B.BlNo, I.InvBookNo, I.InvNo, I.MakeOutSum, I.MakeOutDt, I.InvVerifyNo, I.InvStateNo, S.InvStateName,
           I.HandleManNo, E.EmpNm AS HandleManName
    FROM TBB004 I
    INNER JOIN (SELECT BlKindNo, BlNo, CAST(NULLIF(InvVerifyNo, '') AS INTEGER) AS InvVerifyNo FROM TBC003 WHERE InvVerifyNo IS NOT NULL
                UNION ALL
                SELECT BlKindNo, BlNo, InvVerifyNo FROM TBC046 WHERE InvVerifyNo IS NOT NULL) B ON B.InvVerifyNo = I.InvVerifyNo
    LEFT OUTER JOIN TAS023 S ON S.InvStateNo = I.InvStateNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = I.HandleManNo
)";
}

} // namespace orvia::schema::account
