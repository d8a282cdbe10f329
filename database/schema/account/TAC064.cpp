/*
 * Holds the schema text of the month-end exchange revaluations in three functions, one per table
 * with its views. CalcNo ties a calculation to its subject rows and its person rows, and the list
 * of differences still to be vouchered draws on both. A row can stand on that list while its
 * VoucherID is NULL and drops off once it is set. The views take balances and rates as stored; the
 * one figure they work out is the total difference of a calculation.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The revaluations of a company's foreign-currency subjects at a month's
// closing rate: one calculation per company and month (TAC064), its rows per
// subject (TAC065) and, for subjects kept by settlement person, per person
// (TAC066). Written and removed only by the server's calculation and undo; a
// row's VoucherID names the voucher that carried it.
const char* TAC064()
{
    // VAC064_01 puts two halves together by UNION ALL. Subject row 7 becomes 'S7' and person row 7
    // 'C7', since the two identities are counted apart and could collide. The first half leaves
    // out subjects with CACalcMark 1, whose differences come from the person rows instead; without
    // that test they would be listed at both levels. COALESCE turns a NULL mark into 0, as NULL <>
    // 1 would drop the row. The typed NULLs hold the places of the four person columns. VAC064
    // sums TAC065 alone, vouchered rows included, and gives NULL when a calculation has no subject
    // rows.
    return R"(
table TAC064  exchange revaluations of a company month
  owner 3559
  ID                  identity
  CalcNo              text(40) key  "计算号"
  ComNo               text(20)  "公司"
  Year                int  "年度"
  Month               int  "月份"
  CalcMan             text(20)  "计算人"
  CalcDt              datetime  "计算时间"
  unique ComNo, Year, Month

view VAC064  revaluations with the company's name and their total difference
  ID                  int
  CalcNo              text(40)  "计算号"
  ComNo               text(20)  "公司"
  ComNm               text(500)  "公司名称"
  Year                int  "年度"
  Month               int  "月份"
  CalcMan             text(20)  "计算人"
  CalcDt              datetime  "计算时间"
  SumEPBalance        money  "汇兑损益"
  as
    SELECT H.ID, H.CalcNo, H.ComNo, C.ComNm, H.Year, H.Month, H.CalcMan, H.CalcDt,
           (SELECT SUM(R.ExchangePALBalance) FROM TAC065 R WHERE R.CalcNo = H.CalcNo) AS SumEPBalance
    FROM TAC064 H LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo

view VAC064_01  exchange differences not yet carried into a voucher: a subject's row, or a row per settlement person where the subject keeps them
  ID                  text(83)
  CalcNo              text(40)
  ComNo               text(20)
  Year                int
  Month               int
  SubjectNo           text(50)  "会计科目"
  SubjectName         text(50)  "科目名称"
  NamePath            text(1000)  "科目"
  JDOrientation       int
  JDOrientationName   text(2)  "方向"
  EndExchangeRate     decimal(19,8)  "期末汇率"
  ExteriorMoneyBalance money  "外币余额"
  BookMoneyBalance    money  "本币余额"
  ExchangePALBalance  money  "汇兑损益"
  SquareManTypeNo     text(20)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(30)
  SquareManName       text(500)  "结算人"
  as
    SELECT 'S' || CAST(R.ID AS VARCHAR(20)) AS ID, R.CalcNo, H.ComNo, H.Year, H.Month, R.SubjectNo, S.SubjectName, S.NamePath,
           CASE WHEN S.JDOrientation = -1 THEN -1 ELSE 1 END AS JDOrientation, CASE WHEN S.JDOrientation = -1 THEN '贷' ELSE '借' END AS JDOrientationName,
           R.EndExchangeRate, R.ExteriorMoneyBalance, R.BookMoneyBalance, R.ExchangePALBalance, CAST(NULL AS VARCHAR(20)) AS SquareManTypeNo,
           CAST(NULL AS VARCHAR(50)) AS SquareManTypeName, CAST(NULL AS VARCHAR(30)) AS SquareManNo, CAST(NULL AS VARCHAR(500)) AS SquareManName
    FROM TAC065 R INNER JOIN TAC064 H ON H.CalcNo = R.CalcNo LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo
    WHERE R.VoucherID IS NULL AND COALESCE(S.CACalcMark, 0) <> 1 AND R.ExchangePALBalance <> 0
    UNION ALL
    SELECT 'C' || CAST(R.ID AS VARCHAR(20)), R.CalcNo, H.ComNo, H.Year, H.Month, R.SubjectNo, S.SubjectName, S.NamePath,
           CASE WHEN S.JDOrientation = -1 THEN -1 ELSE 1 END, CASE WHEN S.JDOrientation = -1 THEN '贷' ELSE '借' END,
           R.EndExchangeRate, R.ExteriorMoneyBalance, R.BookMoneyBalance, R.ExchangePALBalance, R.SquareManTypeNo,
           T.SQUAREMANTYPENAME, R.SquareManNo, P.SquareManName
    FROM TAC066 R INNER JOIN TAC064 H ON H.CalcNo = R.CalcNo LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = R.SquareManTypeNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManNo = R.SquareManNo AND P.SquareManTypeNo = R.SquareManTypeNo
    WHERE R.VoucherID IS NULL AND R.ExchangePALBalance <> 0
)";
}

// The subject level of a revaluation. VAC064 totals these rows, so a change to ExchangePALBalance
// here changes SumEPBalance there, while VAC064_01 lists the unvouchered ones unless the subject
// is kept by person.
const char* TAC065()
{
    // The unique key allows one row per subject in a calculation, hence one currency per subject.
    // VAC065 applies no filter, so vouchered rows and zero differences show too. A JDOrientation
    // of -1 reads 贷; 1, NULL and a subject not found read 借. VoucherNO repeats VoucherID under a
    // second name.
    return R"(
table TAC065  exchange differences of a revaluation by subject
  owner 3559
  ID                  identity
  CalcNo              text(40)
  SubjectNo           text(50)  "会计科目"
  ExteriorMoneyNo     text(20)  "币种"
  ExteriorMoneyBalance money  "外币余额"
  EndExchangeRate     decimal(19,8)  "期末汇率"
  BookMoneyBalance    money  "本币余额"
  LocalMoneyBalance   money  "调整后本币余额"
  ExchangePALBalance  money  "汇兑损益"
  VoucherID           text(20)
  unique CalcNo, SubjectNo

view VAC065  subject rows of the revaluations with the subject's path, currency and side
  ID                  int
  CalcNo              text(40)
  SubjectNo           text(50)  "会计科目"
  NamePath            text(1000)  "科目"
  ExteriorMoneyNo     text(20)  "币种"
  ExteriorMoneyNm     text(50)  "币种"
  JDOrientationName   text(2)  "方向"
  ExteriorMoneyBalance money  "外币余额"
  EndExchangeRate     decimal(19,8)  "期末汇率"
  BookMoneyBalance    money  "本币余额"
  LocalMoneyBalance   money  "调整后本币余额"
  ExchangePALBalance  money  "汇兑损益"
  VoucherID           text(20)
  VoucherNO           text(16)  "凭证号"
  as
    SELECT R.ID, R.CalcNo, R.SubjectNo, S.NamePath, R.ExteriorMoneyNo, M.MoneyKindName AS ExteriorMoneyNm,
           CASE WHEN S.JDOrientation = -1 THEN '贷' ELSE '借' END AS JDOrientationName, R.ExteriorMoneyBalance, R.EndExchangeRate,
           R.BookMoneyBalance, R.LocalMoneyBalance, R.ExchangePALBalance, R.VoucherID, R.VoucherID AS VoucherNO
    FROM TAC065 R LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo LEFT OUTER JOIN TAC062 M ON M.MoneyKindNo = R.ExteriorMoneyNo
)";
}

// The person level of a revaluation, below the subject rows. VAC064 leaves these amounts out of
// its total, as adding them would count a difference twice for a subject that has both kinds of
// row.
const char* TAC066()
{
    // CalcNo and SubjectNo are indexed but not unique, because a subject can have a row for each
    // of several settlement persons. VAF120 is matched on number and type together: if number 12
    // stood under two types, matching on the number alone would return the row twice. The left
    // joins keep a row and its amounts when a name is not found.
    return R"(
table TAC066  exchange differences of a revaluation by subject and settlement person
  owner 3559
  ID                  identity
  CalcNo              text(40)
  SubjectNo           text(50)  "会计科目"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManNo         text(30)  "结算人"
  ExteriorMoneyNo     text(20)  "币种"
  ExteriorMoneyBalance money  "外币余额"
  EndExchangeRate     decimal(19,8)  "期末汇率"
  BookMoneyBalance    money  "本币余额"
  LocalMoneyBalance   money  "调整后本币余额"
  ExchangePALBalance  money  "汇兑损益"
  VoucherID           text(20)
  index CalcNo, SubjectNo

view VAC066  settlement-person rows of the revaluations with their names
  ID                  int
  CalcNo              text(40)
  SubjectNo           text(50)  "会计科目"
  NamePath            text(1000)  "科目"
  ExteriorMoneyNm     text(50)  "币种"
  JDOrientationName   text(2)  "方向"
  SquareManTypeNo     text(20)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(30)
  SquareManName       text(500)  "结算人"
  ExteriorMoneyBalance money  "外币余额"
  EndExchangeRate     decimal(19,8)  "期末汇率"
  BookMoneyBalance    money  "本币余额"
  LocalMoneyBalance   money  "调整后本币余额"
  ExchangePALBalance  money  "汇兑损益"
  VoucherID           text(20)
  VoucherNO           text(16)  "凭证号"
  as
    SELECT R.ID, R.CalcNo, R.SubjectNo, S.NamePath, M.MoneyKindName AS ExteriorMoneyNm,
           CASE WHEN S.JDOrientation = -1 THEN '贷' ELSE '借' END AS JDOrientationName, R.SquareManTypeNo, T.SQUAREMANTYPENAME AS SquareManTypeName,
           R.SquareManNo, P.SquareManName, R.ExteriorMoneyBalance, R.EndExchangeRate, R.BookMoneyBalance, R.LocalMoneyBalance,
           R.ExchangePALBalance, R.VoucherID, R.VoucherID AS VoucherNO
    FROM TAC066 R LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.SubjectNo LEFT OUTER JOIN TAC062 M ON M.MoneyKindNo = R.ExteriorMoneyNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = R.SquareManTypeNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManNo = R.SquareManNo AND P.SquareManTypeNo = R.SquareManTypeNo
)";
}

} // namespace orvia::schema::account
