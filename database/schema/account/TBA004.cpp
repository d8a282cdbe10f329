/*
 * Returns the schema text of the purchase invoices and of two views. VBA004 gives the invoices one
 * by one with names and verification state; VBA004_Detail starts from receipts and contracts and
 * finds the invoices that share their group. InvVerifyNo is the only link between such a bill and
 * an invoice, so a change of it on either side changes what the detail view shows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VerifyStateNo tests for a null group first: an invoice in no group gives -1, one in a group
// whose header has BlStateMark 1 gives 1, and one in any other group gives 0. Without the first
// test, ungrouped invoices would look like unfinished ones. The settlement party is looked up by
// type and number together, since the number is read within its type.
const char* TBA004()
{
    // VBA004_Detail pairs each bill of a group with each invoice of that group: two receipts and
    // three invoices give six rows. InvSum may therefore be added up for one bill but not over
    // several, and ID, which is the invoice's, repeats. BlNo is the bill's number there and
    // BlNO_FP the invoice's. The inner join leaves out bills whose group has no invoice yet.
    return R"(
table TBA004  purchase invoices: one invoice of a supplier or another settlement party, its number unique
  ID                  identity
  BlNo                text(30) not null
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  RecManNo            text(20)
  InvVerifyNo         int
  InvNo               text(50)
  InvSum              money
  Tax                 money
  UnTxSum             money
  InvTypeNo           text(20)
  MakeOutDt           datetime
  RecDt               datetime
  Memo                text(500)
  DeclareYearMonth    datetime
  HandInBN            text(30)
  unique BlNo
  unique InvNo
  index InvVerifyNo

view VBA004  the purchase invoices with their names, their group's state and whether they are posted out
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  ComNo               text(20)
  ComNm               text(50)  "公司"
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)  "结算人类型"
  CAUnitNo            text(20)
  CAUnitNm            text(500)  "往来单位"
  RecManNo            text(20)
  EmpNm               text(50)  "制单人"
  InvVerifyNo         int
  InvNo               text(50)  "发票号"
  InvSum              money
  Tax                 money
  UnTxSum             money
  InvTypeNo           text(20)
  InvTypeName         text(50)
  MakeOutDt           datetime
  RecDt               datetime
  Memo                text(500)
  DeclareYearMonth    datetime
  HandInBN            text(30)
  VerifyStateNo       int
  VerifyStateName     text(20)
  AccountState        int
  AccountStateName    text(20)  "出账状态"
  as
    SELECT I.ID, 'TBA004' AS BlKindNo, I.BlNo, I.ComNo, C.ComNm, I.SquareManTypeNo,
           CASE WHEN I.SquareManTypeNo = 'GS' THEN '公司' WHEN I.SquareManTypeNo = 'WLDW' THEN '往来单位'
                ELSE I.SquareManTypeNo END AS SquareManTypeName,
           I.CAUnitNo, P.SquareManName AS CAUnitNm, I.RecManNo, E.EmpNm, I.InvVerifyNo, I.InvNo, I.InvSum, I.Tax, I.UnTxSum,
           I.InvTypeNo, T.InvTypeName, I.MakeOutDt, I.RecDt, I.Memo, I.DeclareYearMonth, I.HandInBN,
           CASE WHEN I.InvVerifyNo IS NULL THEN -1 WHEN H.BlStateMark = 1 THEN 1 ELSE 0 END AS VerifyStateNo,
           CASE WHEN I.InvVerifyNo IS NULL THEN '未核销' WHEN H.BlStateMark = 1 THEN '已完结' ELSE '未完结' END AS VerifyStateName,
           0 AS AccountState, '未出账' AS AccountStateName
    FROM TBA004 I
    LEFT OUTER JOIN TAF022 C ON C.ComNo = I.ComNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = I.SquareManTypeNo AND P.SquareManNo = I.CAUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = I.RecManNo
    LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = I.InvTypeNo
    LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = I.InvVerifyNo

view VBA004_Detail  the purchase invoices of a receipt or a contract: those of the bill's verification group
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  BlNO_FP             text(30)
  InvNo               text(50)
  InvSum              money
  MakeOutDt           datetime
  InvVerifyNo         int
  EmpNm               text(50)
  InvTypeName         text(50)
  VerifyStateName     text(20)
  as
    SELECT I.ID, B.BlKindNo, B.BlNo, I.BlNo AS BlNO_FP, I.InvNo, I.InvSum, I.MakeOutDt, I.InvVerifyNo, E.EmpNm, T.InvTypeName,
           CASE WHEN H.BlStateMark = 1 THEN '已完结' ELSE '未完结' END AS VerifyStateName
    FROM (SELECT BlKindNo, BlNo, InvVerifyNo FROM TBC001 WHERE InvVerifyNo IS NOT NULL
          UNION ALL SELECT BlKindNo, BlNo, InvVerifyNo FROM TBC046 WHERE InvVerifyNo IS NOT NULL) B
    INNER JOIN TBA004 I ON I.InvVerifyNo = B.InvVerifyNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = I.RecManNo
    LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = I.InvTypeNo
    LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = I.InvVerifyNo
)";
}

} // namespace orvia::schema::account
