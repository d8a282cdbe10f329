/*
 * Keeps settlement bills between companies and derives from them, and from two other kinds of
 * bill, what each company gained or gave up in the total account. VCB017 adds names to the bills
 * one for one, while VCB017_1 unites four SELECTs over TCB017, TCB002 and TCB007 into rows of one
 * shape. The state code drives both: it moves from 'REA' through 'MID' to 'END', and decides which
 * rows count as movements and which side is confirmed. Money coming to a company stands in
 * GathSum, money leaving it in PaySum, each with its own confirmation flag.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Internal settlement bills: a payment from one company of the group to another,
// settled inside the total account. The paying side confirms first (MID), the
// receiving side then (END); each confirmation keeps who made it and when.
//
// VCB017_1 gives every movement of a company's balance in the total account:
// an internal settlement twice (received by one company, paid by the other),
// an internal bank payment once (a remittance into the total account raises
// the paying company's balance, an allocation out of it lowers the payee
// company's) and a transfer of the total-account company between the total
// account and its other accounts once.
const char* TCB017()
{
    // Bills in 'STA' or 'INS' are still under approval and are left out of VCB017_1 by the state
    // lists. From 'REA' on a settlement gives two rows, confirmed separately. A bill of 1000 from
    // company A to company B in state 'MID' yields a row for B with GathSum 1000 and GathAffirm 0,
    // and one for A with PaySum 1000 and PayAffirm 1; at 'END' both flags are 1. SquareDt is each
    // side's own confirmation date and is NULL while that date is unset, so unconfirmed rows have
    // to be placed by RecTime.
    return R"(
table TCB017  internal settlement bills
  ID                  identity
  BlKindNo            text(20)                      "单据种类"
  BlNo                text(20) key                  "单据号"
  PayComNo            text(20)                      "付款公司"
  GathComNo           text(20)                      "收款公司"
  GathPayTypeNo       text(20)                      "往来类型"
  OtherGathPayTypeNo  text(20)                      "其他往来类型"
  Sum                 decimal(19,4)                 "金额"
  RecManNo            text(20)                      "制单人"
  RecTime             datetime                      "制单时间"
  BlProcStateNo       text(20)                      "过程状态"
  BlActStateNo        text(20)                      "活动状态"
  Memo                text(500)                     "备注"
  PayAffirmManNo      text(20)                      "付款确认人"
  PayAffirmDt         datetime                      "付款确认日期"
  GathAffirmManNo     text(20)                      "收款确认人"
  GathAffirmDt        datetime                      "收款确认日期"
  index PayComNo
  index GathComNo

view VCB017  internal settlement bills with their names
  ID                  int
  BlKindNo            text(20)                      "单据种类"
  BlNo                text(20)                      "单据号"
  PayComNo            text(20)                      "付款公司编码"
  PayComNm            text(500)                     "付款公司"
  GathComNo           text(20)                      "收款公司编码"
  GathComNm           text(500)                     "收款公司"
  GathPayTypeNo       text(20)                      "往来类型编码"
  GathPayKindName     text(50)                      "往来类型"
  OtherGathPayTypeNo  text(20)                      "其他往来类型编码"
  OtherGathPayTypeName text(50)                     "其他往来类型"
  Sum                 decimal(19,4)                 "金额"
  RecManNo            text(20)                      "制单人编码"
  EmpNm               text(50)                      "制单人"
  RecTime             datetime                      "制单时间"
  BlProcStateNo       text(20)                      "过程状态编码"
  BlProcStateName     text(50)                      "过程状态"
  BlActStateNo        text(20)                      "活动状态编码"
  BlActStateName      text(50)                      "活动状态"
  Memo                text(500)                     "备注"
  PayAffirmManNo      text(20)                      "付款确认人编码"
  PayAffirmDt         datetime                      "付款确认日期"
  GathAffirmManNo     text(20)                      "收款确认人编码"
  GathAffirmDt        datetime                      "收款确认日期"
  as
    SELECT T.ID, T.BlKindNo, T.BlNo, T.PayComNo, P.ComNm AS PayComNm, T.GathComNo, G.ComNm AS GathComNm, T.GathPayTypeNo,
           K.GathPayKindName, T.OtherGathPayTypeNo, O.GathPayTypeName AS OtherGathPayTypeName, T.Sum, T.RecManNo, E.EmpNm, T.RecTime,
           T.BlProcStateNo,
           CASE T.BlProcStateNo WHEN 'STA' THEN '未审' WHEN 'INS' THEN '审批中' WHEN 'REA' THEN '待付款' WHEN 'MID' THEN '已付款'
                WHEN 'END' THEN '已收款' ELSE T.BlProcStateNo END AS BlProcStateName,
           T.BlActStateNo, CASE T.BlActStateNo WHEN 'Active' THEN '活动' ELSE T.BlActStateNo END AS BlActStateName, T.Memo,
           T.PayAffirmManNo, T.PayAffirmDt, T.GathAffirmManNo, T.GathAffirmDt
    FROM TCB017 T
    LEFT OUTER JOIN TAF022 P ON P.ComNo = T.PayComNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = T.GathComNo
    LEFT OUTER JOIN TAS025 K ON K.GathPayKindNo = T.GathPayTypeNo
    LEFT OUTER JOIN TAC008 O ON O.GathPayTypeNo = T.OtherGathPayTypeNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.RecManNo

view VCB017_1  internal fund movements of each company
  ComNo               text(20)                      "公司编码"
  ComNm               text(50)                      "公司"
  BlKindNo            text(30)                      "单据种类编码"
  BlKindName          text(100)                     "单据种类"
  BlNo                text(30)                      "单据号"
  RecTime             datetime                      "制单时间"
  SquareDt            datetime                      "确认日期"
  SquareManName       text(500)                     "对方公司"
  EmpNm               text(50)                      "制单人"
  GathSum             decimal(19,4)                 "收款金额"
  GathAffirm          int                           "收款已确认"
  PaySum              decimal(19,4)                 "付款金额"
  PayAffirm           int                           "付款已确认"
  BeginSum            decimal(19,4)                 "期初余额"
  SurplusSum          decimal(19,4)                 "期末余额"
  as
    SELECT T.GathComNo AS ComNo, GC.ComNm, T.BlKindNo, '内部结算单' AS BlKindName, T.BlNo, T.RecTime, T.GathAffirmDt AS SquareDt,
           PC.ComNm AS SquareManName, E.EmpNm, T.Sum AS GathSum,
           CASE WHEN T.BlProcStateNo = 'END' THEN 1 ELSE 0 END AS GathAffirm, CAST(0 AS DECIMAL(19,4)) AS PaySum, 0 AS PayAffirm,
           CAST(NULL AS DECIMAL(19,4)) AS BeginSum, CAST(NULL AS DECIMAL(19,4)) AS SurplusSum
    FROM TCB017 T
    LEFT OUTER JOIN TAF022 GC ON GC.ComNo = T.GathComNo
    LEFT OUTER JOIN TAF022 PC ON PC.ComNo = T.PayComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.RecManNo
    WHERE T.BlProcStateNo IN ('REA', 'MID', 'END')
    UNION ALL
    SELECT T.PayComNo, PC.ComNm, T.BlKindNo, '内部结算单', T.BlNo, T.RecTime, T.PayAffirmDt, GC.ComNm, E.EmpNm, 0, 0, T.Sum,
           CASE WHEN T.BlProcStateNo IN ('MID', 'END') THEN 1 ELSE 0 END, NULL, NULL
    FROM TCB017 T
    LEFT OUTER JOIN TAF022 GC ON GC.ComNo = T.GathComNo
    LEFT OUTER JOIN TAF022 PC ON PC.ComNo = T.PayComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.RecManNo
    WHERE T.BlProcStateNo IN ('REA', 'MID', 'END')
    UNION ALL
    SELECT CASE WHEN Z.AccountNo IS NULL THEN B.ComNo ELSE B.SquareManNo END, C.ComNm, B.BlKindNo, '内部银行付款单', B.PayBN, B.RecDt,
           B.SquareDt, O.ComNm, E.EmpNm,
           CASE WHEN Z.AccountNo IS NULL THEN B.SquareSum ELSE 0 END,
           CASE WHEN Z.AccountNo IS NULL AND B.BlProcStateNo = 'END' THEN 1 ELSE 0 END,
           CASE WHEN Z.AccountNo IS NULL THEN 0 ELSE B.SquareSum END,
           CASE WHEN Z.AccountNo IS NOT NULL AND B.BlProcStateNo = 'END' THEN 1 ELSE 0 END, NULL, NULL
    FROM TCB002 B
    LEFT OUTER JOIN TAC009 Z ON Z.AccountNo = B.AccountNo AND Z.TotalAccountMark = 1
    LEFT OUTER JOIN TAF022 C ON C.ComNo = CASE WHEN Z.AccountNo IS NULL THEN B.ComNo ELSE B.SquareManNo END
    LEFT OUTER JOIN TAF022 O ON O.ComNo = CASE WHEN Z.AccountNo IS NULL THEN B.SquareManNo ELSE B.ComNo END
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RecManNo
    WHERE B.BlKindNo = 'TCB002_4' AND B.BlProcStateNo IN ('REA', 'MID', 'END')
    UNION ALL
    SELECT X.ComNo, C.ComNm, X.BlKindNo, '内部银行转户单', X.ConvAccountBlNo, X.RecDt,
           CASE WHEN ZG.AccountNo IS NOT NULL THEN X.GathDt ELSE X.SquareDt END, C.ComNm, E.EmpNm,
           CASE WHEN ZG.AccountNo IS NOT NULL THEN X.SquareSum ELSE 0 END,
           CASE WHEN ZG.AccountNo IS NOT NULL AND X.BlProcStateNo = 'END' THEN 1 ELSE 0 END,
           CASE WHEN ZG.AccountNo IS NULL THEN X.SquareSum ELSE 0 END,
           CASE WHEN ZG.AccountNo IS NULL AND X.BlProcStateNo IN ('MID', 'END') THEN 1 ELSE 0 END, NULL, NULL
    FROM TCB007 X
    LEFT OUTER JOIN TAC009 ZG ON ZG.AccountNo = X.GathAccountNo AND ZG.TotalAccountMark = 1
    LEFT OUTER JOIN TAF022 C ON C.ComNo = X.ComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = X.RecManNo
    WHERE X.BlKindNo = 'TCB007_5' AND X.BlProcStateNo IN ('REA', 'MID', 'END')
)";
}

} // namespace orvia::schema::account
