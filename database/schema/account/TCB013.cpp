/*
 * Declares, as one constant text, the table that holds a company's bank lines and a view that
 * reads them with names resolved. The view starts from the table and reaches accounts, party types
 * and the three kinds of party through outer joins, so a record with an unknown account or party
 * still appears, only with NULL names. It stores nothing itself: a renamed account or party shows
 * its new name at the next read. The SELECT list follows the order of the view's declared columns,
 * and the two must be changed together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bank's own records of what went into and out of the company's bank
// accounts ("借" in, "贷" out), one opening row per account without a
// direction. A record of money in that became a bank receipt names it
// (BlKindNo, BlNo) until that receipt is deleted.
const char* TCB013()
{
    // SquareManNo is a number in one of three tables, chosen by SquareManTypeNo: 'WLDW', 'YG' or
    // 'GS'. The type test sits in each ON clause, so a number that exists in two of them cannot
    // fetch the wrong name, and COALESCE takes the one that matched; other types give NULL. The
    // gap between a closing bracket and a quoted label is needed, since a bracket directly
    // followed by a double quote ends the raw string. SquareManAccounts and SquareManTempAccounts
    // both carry the account text on the bank record.
    return R"(
table TCB013  bank records as the bank reported them
  writer 2981 a deleted bank receipt frees the record it was made from
  ID                    identity
  GathPayKindNo         text(20)   "方向"
  AccountNo             text(20)   "账户"
  ComNo                 text(20)   "公司"
  SquareManTypeNo       text(20)   "结算人类型"
  SquareManNo           text(20)   "结算人"
  SquareManAccountNo    text(20)   "结算人账户"
  SquareManTempAccounts text(50)   "对方账号"
  SquareManTempName     text(50)   "对方单位名称"
  SquareManTempBankNo   text(50)   "对方行号"
  BankSquareNo          text(50)   "银行结算号"
  BankSquareDt          datetime   "结算日期"
  BankSquareSum         decimal(19,4)  "结算金额"
  Balance               decimal(19,4)  "余额"
  Used                  text(5000) "用途"
  Postscript            text(5000) "附言"
  Brief                 text(5000) "摘要"
  MoneyKind             text(20)   "币种"
  BlKindNo              text(20)   "单据种类"
  BlNo                  text(20)   "单据号码"
  index AccountNo, BankSquareDt
  index AccountNo, BankSquareNo
  index BlKindNo, BlNo
  index AccountNo, BankSquareDt, GathPayKindNo, BankSquareSum
  index AccountNo, BankSquareNo, GathPayKindNo, BankSquareDt, BankSquareSum

view VCB013  the bank records with the names of their accounts and parties
  ID                    int
  GathPayKindNo         text(20)
  AccountNo             text(20)
  AccountName           text(100)
  ComNo                 text(20)
  SquareManTypeNo       text(20)
  SquareManTypeName     text(20)
  SquareManNo           text(20)
  SquareManName         text(100)
  SquareManAccountNo    text(20)
  SquareManAccounts     text(50)
  SquareManTempAccounts text(50)
  SquareManTempName     text(50)
  SquareManTempBankNo   text(50)
  BankSquareNo          text(50)
  BankSquareDt          datetime
  BankSquareSum         decimal(19,4)
  Balance               decimal(19,4)
  Used                  text(5000)
  Postscript            text(5000)
  Brief                 text(5000)
  MoneyKind             text(20)
  OpenAccountBankName   text(100)
  BlKindNo              text(20)
  BlNo                  text(20)
  as
    SELECT B.ID, B.GathPayKindNo, B.AccountNo, A.AccountName, B.ComNo, B.SquareManTypeNo, T.SquareManTypeName AS SquareManTypeName, B.SquareManNo,
           COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, B.SquareManAccountNo, B.SquareManTempAccounts AS SquareManAccounts,
           B.SquareManTempAccounts, B.SquareManTempName, B.SquareManTempBankNo, B.BankSquareNo, B.BankSquareDt, B.BankSquareSum,
           B.Balance, B.Used, B.Postscript, B.Brief, B.MoneyKind, A.OpenAccountBank AS OpenAccountBankName, B.BlKindNo, B.BlNo
    FROM TCB013 B
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = B.SquareManTypeNo
    LEFT OUTER JOIN TAF071 W ON B.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = B.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON B.SquareManTypeNo = 'YG' AND Y.EmpNo = B.SquareManNo
    LEFT OUTER JOIN TAF022 G ON B.SquareManTypeNo = 'GS' AND G.ComNo = B.SquareManNo
)";
}

} // namespace orvia::schema::account
