/*
 * Describes the voucher row table and a view that makes its rows readable, then appends the text
 * OtherProgramViews gives for this table. The table stores one amount with an orientation; the
 * view turns that pair into separate debit and credit columns. Company and date are not stored on
 * the row: the view takes them from the voucher head in TCC001 through VoucherID.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The debit and credit rows of the vouchers; a row is known by its voucher
// and its RowMark, which never changes. JDOrientation is 1 for debit and -1
// for credit.
const char* TCC002()
{
    // In VCC002 the inner join drops a row whose voucher head is missing, while the outer joins
    // keep a row whose names can't be found. The prefix of SquareManTypeNo picks the table the
    // party's name comes from: WL reads TAF071, GS reads TAF022 and YG reads TAF074. The prefixes
    // exclude each other, so COALESCE finds one name at most, and another prefix leaves it null.
    // An orientation of -1 with a Sum of 250 gives JieFsum 0 and DaiFsum 250.
    static const std::string text = R"(
table TCC002  voucher rows
  owner 3461, 3462, 3476
  ID                  identity
  VoucherID           int
  RowMark             int
  RowNo               int
  Brief               text(500)  "摘要"
  SubjectNo           text(50)  "会计科目"
  JDOrientation       int
  Sum                 money
  SquareManTypeNo     text(20)  "往来类型"
  SquareManNo         text(30)  "往来单位"
  OperationDeptNo     text(30)
  OperationEmpNo      text(20)
  ShiftToMark         bit default 0  "业务生成"
  TemplateNo          text(4000)
  ExchangeRate        decimal(19,8)
  ExteriorMoneySum    money
  CalcProjNo          text(30)
  CashProjNo          text(30)  "现金流量项目"
  index VoucherID, RowMark
  index SubjectNo

view VCC002  the voucher rows with the names of their subject, party, department and employee, debit and credit apart
  ID                  int
  VoucherID           int
  RowMark             int
  RowNo               int
  Brief               text(500)  "摘要"
  SubjectNo           text(50)  "会计科目"
  SubjectCode         text(50)  "科目编码"
  SubjectName         text(100)  "会计科目"
  NamePath            text(1000)     "科目全称"
  JDOrientation       int
  Sum                 money
  JieFsum             money          "借方金额"
  DaiFsum             money          "贷方金额"
  SquareManTypeNo     text(20)
  SquareManNo         text(30)
  SquareManName       text(200)      "往来单位"
  OperationDeptNo     text(30)
  OperationDeptName   text(100)      "业务部门"
  OperationEmpNo      text(20)
  OperationEmpName    text(50)       "业务员"
  ExchangeRate        decimal(19,8)
  ExteriorMoneySum    money
  CalcProjNo          text(30)
  CashProjNo          text(30)  "现金流量项目"
  ComNo               text(30)
  VoucherDt           datetime
  as
    SELECT L.ID, L.VoucherID, L.RowMark, L.RowNo, L.Brief, L.SubjectNo, S.SubjectCode, S.SubjectName, S.NamePath,
           L.JDOrientation, L.Sum,
           CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END AS JieFsum,
           CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END AS DaiFsum,
           L.SquareManTypeNo, L.SquareManNo, COALESCE(U.CAUnitNm, G.ComNm, Y.EmpNm) AS SquareManName,
           L.OperationDeptNo, D.DeptNm AS OperationDeptName, L.OperationEmpNo, E.EmpNm AS OperationEmpName,
           L.ExchangeRate, L.ExteriorMoneySum, L.CalcProjNo, L.CashProjNo, V.ComNo, V.VoucherDt
    FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID
    LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo
    LEFT OUTER JOIN TAF071 U ON L.SquareManTypeNo LIKE 'WL%' AND U.CAUnitNo = L.SquareManNo
    LEFT OUTER JOIN TAF022 G ON L.SquareManTypeNo LIKE 'GS%' AND G.ComNo = L.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON L.SquareManTypeNo LIKE 'YG%' AND Y.EmpNo = L.SquareManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.OperationEmpNo
)" + OtherProgramViews("TCC002");
    // The pointer leads into the static string, which is built on the first call and must not be
    // changed afterwards, since earlier callers may still hold it.
    return text.c_str();
}

} // namespace orvia::schema::account
