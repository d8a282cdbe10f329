/*
 * Describes the transfers between own accounts, a view that names their accounts and people, and
 * the view that brings receipts, payments and transfers together as movements of an account. A
 * receipt or payment gives one movement, a transfer up to two, one for each account. Since
 * vcb00_127 also reads TCB001 and TCB002, both tables must exist before it can be created, and
 * renaming a column it uses there breaks it here.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fund bills and their movements on the company accounts: receipts (TCB001),
// payments (TCB002) and transfers between the company's own accounts (TCB007).
// vcb00_127 lists every confirmed movement of an account, one row a side, in
// the account's currency (what was received or paid; the base amount where
// that is empty); the
// merge and split marks of payments travel with it, so that a reader can leave
// out the bills merged into another one and the sources of splits.
const char* TCB007()
{
    // A transfer has two sides with their own account, date, bank number and confirming person:
    // the Pay columns with SquareDt, and the Gath columns with GathDt. VCB007 therefore joins
    // TAC009 twice, as P and G, and TAF074 three times. The two currencies are read from the
    // accounts, not stored on the transfer, so the view shows the currency an account has now.
    return R"(
table TCB007  transfers between the company's own accounts
  ID                  identity
  ConvAccountBlNo     text(30) key
  ConvAccountTypeNo   int
  BlKindNo            text(30)
  ComNo               text(20)
  RecDt               datetime
  RecManNo            text(20)
  PayAccountNo        text(20)
  SquareDt            datetime
  PayAffirmManNo      text(20)
  GathAccountNo       text(20)
  GathDt              datetime
  GathAffirmManNo     text(20)
  SquareSum           money
  GathSum             money
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)
  BankPaySquareNo     text(50)                      "付款结算号"
  BankGathSquareNo    text(50)                      "收款结算号"
  ShiftToBN           text(2000)                    "转入付款单"
  ShiftToMark         int                           "由付款单生成"
  Rate                decimal(19,6)                 "汇率"
  index PayAccountNo
  index GathAccountNo

view VCB007  the transfers with their accounts, company and people
  ID                  int
  ConvAccountBlNo     text(30)                      "单据编号"
  ConvAccountTypeNo   int                           "转账类型"
  BlKindNo            text(30)                      "单据类型"
  ComNo               text(20)                      "公司编码"
  ComNm               text(50)                      "公司名称"
  RecDt               datetime                      "制单日期"
  RecManNo            text(20)                      "制单人编码"
  RecEmpNm            text(50)                      "制单人"
  PayAccountNo        text(20)                      "付款账户编码"
  PayAccountName      text(100)                     "付款账户"
  PayMoneyKindNo      text(40)                      "付款币种"
  SquareDt            datetime                      "付款日期"
  BankPaySquareNo     text(50)                      "付款结算号"
  PayAffirmManNo      text(20)                      "付款确认人编码"
  PayAffirmManNm      text(50)                      "付款确认人"
  GathAccountNo       text(20)                      "收款账户编码"
  GathAccountName     text(100)                     "收款账户"
  GathMoneyKindNo     text(40)                      "收款币种"
  GathDt              datetime                      "收款日期"
  BankGathSquareNo    text(50)                      "收款结算号"
  GathAffirmManNo     text(20)                      "收款确认人编码"
  GathAffirmManNm     text(50)                      "收款确认人"
  SquareSum           money                         "转账金额"
  GathSum             money                         "收款金额"
  Rate                decimal(19,6)                 "汇率"
  ShiftToBN           text(2000)                    "转入付款单"
  BlProcStateNo       text(20)                      "过程状态"
  BlActStateNo        text(20)                      "活动状态"
  Memo                text(500)                     "备注"
  as
    SELECT T.ID, T.ConvAccountBlNo, T.ConvAccountTypeNo, T.BlKindNo, T.ComNo, C.ComNm, T.RecDt, T.RecManNo, R.EmpNm AS RecEmpNm,
           T.PayAccountNo, P.AccountName AS PayAccountName, P.MoneyKindNo AS PayMoneyKindNo, T.SquareDt, T.BankPaySquareNo,
           T.PayAffirmManNo, PM.EmpNm AS PayAffirmManNm, T.GathAccountNo, G.AccountName AS GathAccountName, G.MoneyKindNo AS GathMoneyKindNo,
           T.GathDt, T.BankGathSquareNo, T.GathAffirmManNo, GM.EmpNm AS GathAffirmManNm, T.SquareSum, T.GathSum, T.Rate, T.ShiftToBN,
           T.BlProcStateNo, T.BlActStateNo, T.Memo
    FROM TCB007 T
    LEFT OUTER JOIN TAF022 C ON C.ComNo = T.ComNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = T.RecManNo
    LEFT OUTER JOIN TAC009 P ON P.AccountNo = T.PayAccountNo
    LEFT OUTER JOIN TAC009 G ON G.AccountNo = T.GathAccountNo
    LEFT OUTER JOIN TAF074 PM ON PM.EmpNo = T.PayAffirmManNo
    LEFT OUTER JOIN TAF074 GM ON GM.EmpNo = T.GathAffirmManNo

view vcb00_127  confirmed movements of the company accounts
  AccountNo           text(20)
  BlKindNo            text(30)
  BlNo                text(30)
  ReceiveSum          money
  PaySum              money
  SquareDt            datetime
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  as
    SELECT AccountNo, BlKindNo, GathBN AS BlNo, COALESCE(ExteriorMoneySum, SquareSum) AS ReceiveSum, 0 AS PaySum, SquareDt,
           NULL AS UniteSplitMark, NULL AS UniteSplitBlNo
    FROM TCB001 WHERE BlProcStateNo = 'END'
    UNION ALL
    SELECT AccountNo, BlKindNo, PayBN, 0, COALESCE(ExteriorMoneySum, SquareSum), SquareDt, UniteSplitMark, UniteSplitBlNo
    FROM TCB002 WHERE BlProcStateNo = 'END'
    UNION ALL
    SELECT PayAccountNo, BlKindNo, ConvAccountBlNo, 0, SquareSum, SquareDt, NULL, NULL
    FROM TCB007 WHERE SquareDt IS NOT NULL
    UNION ALL
    SELECT GathAccountNo, BlKindNo, ConvAccountBlNo, COALESCE(GathSum, SquareSum), 0, GathDt, NULL, NULL
    FROM TCB007 WHERE GathDt IS NOT NULL
)";
}

} // namespace orvia::schema::account
