/*
 * Builds the chain of views that turns receipts, payments and transfers into one list of account
 * movements, together with the table of reconciliation headers. Data flows in one direction:
 * TCB001, TCB002 and TCB007 feed vcb00_127_Ex, VCB00_ALL_127 adds names to its rows, and VCB014
 * filters and reshapes the result. A change to a column or to the sign or state rules in the first
 * view therefore reaches the other two. The header table is not read by the views, which cover
 * every account and period; a reader has to narrow them to one account and month.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The books of the company accounts and their reconciliation with the bank.
//
// vcb00_127_Ex lists every movement of an account, confirmed or not, one row
// a side of a fund bill, with the codes of its party, types and people;
// VCB00_ALL_127 adds their names, as the journals show them. A payment or
// transfer not yet confirmed stands at the day it was made.
//
// VCB014 is what the system booked on an account as the reconciliation sets it
// against the bank's records: the confirmed movements, keyed by the bill
// number ("D"/"J" and the number for a transfer's paying and receiving side),
// "借" for money in and "贷" for money out. Of merged and split payments it
// keeps what went through the bank: the merge results and the split pieces.
//
// A reconciliation (TCB014) is one account's month; its items are TCB015's.
const char* TCB014()
{
    // In vcb00_127_Ex the four SELECTs are matched by position, and the column names come from the
    // first, so a new column needs a value or a NULL at the same place in all four. The amount
    // goes into ReceiveSum or PaySum and the other is 0. Receipts and payments prefer
    // ExteriorMoneySum to SquareSum and count as confirmed at state 'END'. Transfers ignore the
    // state: the paying side is confirmed once SquareDt is set, the receiving side once GathDt is,
    // so one side can be confirmed while the other still stands at RecDt with AffState 0.
    return R"(
table TCB014  bank reconciliations, one per account and month
  owner 2994
  ID                  identity
  BalanceAccountNo    int            "对账号"
  ComNo               text(20)       "公司"
  AccountNo           text(20)       "账户"
  YearMonth           text(7)        "对账月份"
  unique BalanceAccountNo
  unique ComNo, AccountNo, YearMonth

view vcb00_127_Ex  every movement of the company accounts, confirmed or not
  AccountNo           text(20)
  ComNo               text(20)
  BlKindNo            text(30)
  BlNo                text(30)
  SquareDt            datetime
  ReceiveSum          money
  PaySum              money
  AffState            int
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManTempName   text(100)
  DeptNo              text(20)
  EmpNo               text(20)
  RecManNo            text(20)
  RecDt               datetime
  GathPayTypeNo       text(20)
  OtherGathPayClsNo   text(20)
  MoneyGathPayTypeNo  text(20)
  BankSquareNo        text(50)
  SquareTypeNo        text(20)
  DutyCenterNo        text(20)
  AffirmManNo         text(20)
  AffirmDt            datetime
  Memo                text(500)
  FromBlNo            text(500)
  as
    SELECT AccountNo, ComNo, BlKindNo, GathBN AS BlNo, COALESCE(SquareDt, RecDt) AS SquareDt, COALESCE(ExteriorMoneySum, SquareSum) AS ReceiveSum,
           0 AS PaySum, CASE WHEN BlProcStateNo = 'END' THEN 1 ELSE 0 END AS AffState, NULL AS UniteSplitMark, NULL AS UniteSplitBlNo,
           SquareManTypeNo, SquareManNo, SquareManTempName, OperationDeptNo AS DeptNo, OperationEmpNo AS EmpNo, RecManNo, RecDt,
           GathPayTypeNo, OtherGathPayClsNo, MoneyGathPayTypeNo, BankSquareNo, NULL AS SquareTypeNo, DutyCenterNo, AffirmManNo, AffirmDt,
           Memo, RelevancyBlNo AS FromBlNo
    FROM TCB001
    UNION ALL
    SELECT AccountNo, ComNo, BlKindNo, PayBN, COALESCE(SquareDt, RecDt), 0, COALESCE(ExteriorMoneySum, SquareSum),
           CASE WHEN BlProcStateNo = 'END' THEN 1 ELSE 0 END, UniteSplitMark, UniteSplitBlNo,
           SquareManTypeNo, SquareManNo, SquareManTempName, DeptNo, EmpNo, RecManNo, RecDt,
           GathPayTypeNo, OtherGathPayClsNo, MoneyGathPayTypeNo, BankSquareNo, SquareTypeNo, DutyCenterNo, AffirmManNo, AffirmDt,
           Memo, OriginBlNo
    FROM TCB002
    UNION ALL
    SELECT PayAccountNo, ComNo, BlKindNo, ConvAccountBlNo, COALESCE(SquareDt, RecDt), 0, SquareSum,
           CASE WHEN SquareDt IS NOT NULL THEN 1 ELSE 0 END, NULL, NULL,
           'ZH', GathAccountNo, NULL, NULL, NULL, RecManNo, RecDt,
           NULL, NULL, NULL, NULL, NULL, NULL, PayAffirmManNo, SquareDt,
           Memo, NULL
    FROM TCB007
    UNION ALL
    SELECT GathAccountNo, ComNo, BlKindNo, ConvAccountBlNo, COALESCE(GathDt, RecDt), COALESCE(GathSum, SquareSum), 0,
           CASE WHEN GathDt IS NOT NULL THEN 1 ELSE 0 END, NULL, NULL,
           'ZH', PayAccountNo, NULL, NULL, NULL, RecManNo, RecDt,
           NULL, NULL, NULL, NULL, NULL, NULL, GathAffirmManNo, GathDt,
           Memo, NULL
    FROM TCB007

view VCB00_ALL_127  every movement of the company accounts with the names the journals show
  AccountNo           text(20)       "账户"
  AccountName         text(100)      "账户名称"
  ComNo               text(20)       "公司"
  BlKindNo            text(30)       "单据种类"
  BlTypeNm            text(100)      "单据类型"
  BlNo                text(30)       "单据号码"
  SquareDt            datetime       "结算日期"
  ReceiveSum          money          "收入金额"
  PaySum              money          "支出金额"
  AffState            int            "确认状态"
  AffStateNM          text(10)       "确认状态"
  UniteSplitMark      text(1)        "合并拆分标识"
  UniteSplitBlNo      text(30)       "合并拆分单号"
  SquareManTypeNo     text(10)       "结算人类型"
  SquareManTypeName   text(50)       "结算人类型"
  SquareManNo         text(20)       "结算人"
  SquareManName       text(500)      "结算人名称"
  DeptNm              text(100)      "部门"
  EmpNm               text(50)       "经办人"
  RecManNm            text(50)       "录入人"
  RecDt               datetime       "录入日期"
  GathPayTypeNo       text(20)       "收付种类"
  GathPayTypeName     text(50)       "收付种类"
  OtherGathPayClsNo   text(20)       "收付类型"
  MoneyGathPayTypeNo  text(20)       "资金收付类型"
  TypeName            text(50)       "资金收付类型"
  MoneyGathPayTypeNoPath text(500)   "资金收付类型路径"
  GathPayNoPath       text(500)      "收付类型路径"
  BankSquareNo        text(50)       "结算编号"
  SquareTypeName      text(50)       "结算方式"
  DutyCenterNo        text(20)       "责任中心"
  DutyCenterName      text(50)       "责任中心"
  AffirmDt            datetime       "确认日期"
  AffirmManNm         text(50)       "确认人"
  Memo                text(500)      "摘要"
  FromBlNo            text(500)      "源单号"
  as
    SELECT M.AccountNo, A.AccountName, M.ComNo, M.BlKindNo, K.BlKindName AS BlTypeNm, M.BlNo, M.SquareDt, M.ReceiveSum, M.PaySum,
           M.AffState, CASE WHEN M.AffState = 1 THEN '已确认' ELSE '未确认' END AS AffStateNM, M.UniteSplitMark, M.UniteSplitBlNo,
           M.SquareManTypeNo, T.SquareManTypeName AS SquareManTypeName, M.SquareManNo,
           COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm, Z.AccountName, M.SquareManTempName) AS SquareManName,
           D.DeptNm, E.EmpNm, R.EmpNm AS RecManNm, M.RecDt, M.GathPayTypeNo, P.GathPayKindName AS GathPayTypeName, M.OtherGathPayClsNo,
           M.MoneyGathPayTypeNo, F.TypeName, F.NoPath AS MoneyGathPayTypeNoPath, NULL AS GathPayNoPath, M.BankSquareNo,
           S.SquareTypeName, M.DutyCenterNo, C.DutyCenterName, M.AffirmDt, X.EmpNm AS AffirmManNm, M.Memo, M.FromBlNo
    FROM vcb00_127_Ex M
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = M.AccountNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = M.SquareManTypeNo
    LEFT OUTER JOIN TAF071 W ON M.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = M.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON M.SquareManTypeNo = 'YG' AND Y.EmpNo = M.SquareManNo
    LEFT OUTER JOIN TAF022 G ON M.SquareManTypeNo = 'GS' AND G.ComNo = M.SquareManNo
    LEFT OUTER JOIN TAC009 Z ON M.SquareManTypeNo = 'ZH' AND Z.AccountNo = M.SquareManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF074 X ON X.EmpNo = M.AffirmManNo
    LEFT OUTER JOIN TAS025 P ON P.GathPayKindNo = M.GathPayTypeNo
    LEFT OUTER JOIN TCB016 F ON F.TypeNo = M.MoneyGathPayTypeNo
    LEFT OUTER JOIN TAF050 S ON S.SquareTypeNo = M.SquareTypeNo
    LEFT OUTER JOIN TCB026 C ON C.DutyCenterNo = M.DutyCenterNo

view VCB014  the confirmed movements of an account as the reconciliation sets them against the bank
  ID                  text(31)
  OperationDt         datetime       "业务日期"
  GathPayKindNo       text(2)        "借贷方向"
  SquareSum           money          "结算金额"
  SquareManName       text(500)      "结算人名称"
  AccountNo           text(20)       "账户"
  ComNo               text(20)       "公司"
  BlKindNo            text(30)       "单据种类"
  BlNo                text(30)       "单据号码"
  BankSquareNo        text(50)       "结算编号"
  SquareManNo         text(20)       "结算人"
  SquareManTypeNo     text(10)       "结算人类型"
  as
    SELECT CASE WHEN BlKindNo LIKE 'TCB007%' THEN (CASE WHEN ReceiveSum <> 0 THEN 'J' ELSE 'D' END) + BlNo ELSE BlNo END AS ID,
           SquareDt AS OperationDt, CASE WHEN ReceiveSum <> 0 THEN '借' ELSE '贷' END AS GathPayKindNo,
           CASE WHEN ReceiveSum <> 0 THEN ReceiveSum ELSE PaySum END AS SquareSum, SquareManName, AccountNo, ComNo, BlKindNo, BlNo,
           BankSquareNo, SquareManNo, SquareManTypeNo
    FROM VCB00_ALL_127
    WHERE AffState = 1 AND (COALESCE(UniteSplitMark, '') = '' OR (UniteSplitMark = 'T' AND COALESCE(UniteSplitBlNo, '') = '')
                            OR (UniteSplitMark = 'F' AND COALESCE(UniteSplitBlNo, '') <> ''))
)";
}

} // namespace orvia::schema::account
