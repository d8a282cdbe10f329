#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The company's own accounts: a bank account or a cash box of one company.
// Every fund bill names its account by AccountNo ("GS" and a running number);
// AccountSn counts a company's accounts. One bank account of the whole set may
// be the total account.
//
// VAC009 is the accounts' list with their names and today's balance in the
// account's currency (its start, what it received and what it paid, leaving out
// the payments merged into another one and the sources of splits) and the
// latest rate of its currency; VAC009_BALANCE the balance alone.
const char* TAC009()
{
    return R"(
table TAC009  cash and bank accounts
  ID                  identity
  AccountNo           text(20) key                  "账户编码"
  AccountCode         text(30)                      "账户助记码"
  AccountName         text(100)                     "账户名称"
  AccountTypeNo       text(20)                      "账户类型"
  AccountSn           int                           "账户序号"
  ComNo               text(20)                      "公司"
  OpenAccountBank     text(100)                     "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  BankCashMark        int                           "银行账户"
  StopUseState        bit default 1                 "启用"
  MinusBalanceMark    bit                           "允许负余额"
  MoneyKindNo         text(40)                      "币种"
  AccountStartBalance money                         "账户期初余额"
  TotalAccountMark    bit                           "总账户标识"
  OpenAccountBankKindNo int                         "银行种类"
  ProvinceName        text(20)                      "省份"
  CityName            text(20)                      "城市"
  BookMoneyStartBalance money                       "本币期初余额"
  SoonPayAccountMark  bit default 0                 "即时付款"
  unique AccountCode
  unique AccountName
  unique TotalAccountMark where TotalAccountMark = 1
  unique ComNo, AccountSn where AccountSn IS NOT NULL

view VAC009_BALANCE  today's balance of each company account in its currency
  AccountNo           text(20)                      "账户编码"
  AccountEndBalance   money                         "当前余额"
  as
    SELECT A.AccountNo,
           COALESCE(A.AccountStartBalance, 0) + COALESCE((SELECT SUM(M.ReceiveSum) - SUM(M.PaySum) FROM vcb00_127 M
             WHERE M.AccountNo = A.AccountNo
               AND (COALESCE(M.UniteSplitMark, '') = '' OR (M.UniteSplitMark = 'T' AND COALESCE(M.UniteSplitBlNo, '') = '')
                    OR (M.UniteSplitMark = 'F' AND COALESCE(M.UniteSplitBlNo, '') <> ''))), 0) AS AccountEndBalance
    FROM TAC009 A

view VAC009  the company accounts with their names, balance and rate
  ID                  int
  AccountNo           text(20)                      "账户编码"
  AccountCode         text(30)                      "账户助记码"
  AccountName         text(100)                     "账户名称"
  AccountTypeNo       text(20)                      "账户类型编码"
  AccountTypeName     text(100)                     "账户类型"
  AccountSn           int                           "账户序号"
  ComNo               text(20)                      "公司编码"
  ComNm               text(50)                      "公司名称"
  OpenAccountBank     text(100)                     "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  BankCashMark        int                           "银行账户"
  FBankCashMark       int                           "银行账户标识"
  StopUseState        bit                           "启用"
  MinusBalanceMark    bit                           "允许负余额"
  MoneyKindNo         text(40)                      "币种编码"
  MoneyKindName       text(50)                      "币种"
  AccountStartBalance money                         "账户期初余额"
  BookMoneyStartBalance money                       "本币期初余额"
  AccountEndBalance   money                         "当前余额"
  TotalAccountMark    bit                           "总账户标识"
  OpenAccountBankKindNo int                         "银行种类"
  ProvinceName        text(20)                      "省份"
  CityName            text(20)                      "城市"
  SoonPayAccountMark  bit                           "即时付款"
  Rate                decimal(19,8)                 "汇率"
  as
    SELECT A.ID, A.AccountNo, A.AccountCode, A.AccountName, A.AccountTypeNo, T.AccountTypeName, A.AccountSn, A.ComNo, C.ComNm,
           A.OpenAccountBank, A.Accounts, A.Used, A.BankCashMark, CASE WHEN A.BankCashMark = 1 THEN 1 ELSE 0 END AS FBankCashMark,
           A.StopUseState, A.MinusBalanceMark, A.MoneyKindNo, K.MoneyKindName, A.AccountStartBalance, A.BookMoneyStartBalance,
           B.AccountEndBalance, A.TotalAccountMark, A.OpenAccountBankKindNo, A.ProvinceName, A.CityName, A.SoonPayAccountMark,
           COALESCE((SELECT TOP 1 R.ExchangeRate FROM TAC063 R WHERE R.MoneyKindNo = A.MoneyKindNo
                     AND R.ExchangeRateDt = (SELECT MAX(R2.ExchangeRateDt) FROM TAC063 R2 WHERE R2.MoneyKindNo = A.MoneyKindNo)
                     ORDER BY R.ID DESC), 1) AS Rate
    FROM TAC009 A
    LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo
    LEFT OUTER JOIN TAC062 K ON K.MoneyKindNo = A.MoneyKindNo
    LEFT OUTER JOIN VAC009_BALANCE B ON B.AccountNo = A.AccountNo
)";
}

} // namespace orvia::schema::account
