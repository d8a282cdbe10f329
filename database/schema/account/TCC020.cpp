/*
 * Returns the schema text for the heads of opening current-account bills and for a view that lists
 * their rows with names. The head holds what is common to the bill, such as company and type,
 * while party, amount and side stand in TCC021. The view joins the two by BlNo, so it needs both
 * tables.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// BlNo is the key of the head, so the join in VCC020_01 finds one head per row and cannot multiply
// amounts.
const char* TCC020()
{
    // VCC020_01 starts from the rows with an inner join, so a bill without rows does not appear,
    // and a bill with three rows repeats its head fields three times. Sum is shown as stored; the
    // side is in Orientation, where -1 reads as 贷 and any other value as 借. GathPayTypeName comes
    // from TAS025, but OtherGathPayClsName comes from TAC008, whose own columns are also called
    // GathPayTypeNo and GathPayTypeName.
    return R"(
table TCC020  opening current-account bills: a company's receivables or payables of one type when the system is taken into use
  owner 3610
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) key  "期初单号"
  ComNo               text(20)
  GathPayTypeNo       text(20)
  OtherGathPayClsNo   text(20)
  RecEmpNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  AuditEmpNo          text(20)  "审查人"
  AuditDt             datetime  "审查日期"
view VCC020_01  rows of opening current-account bills with the names of their bill, party and people
  ID                  int
  BlNo                text(30)  "期初单号"
  RowNo               int
  ComNo               text(20)
  ComNm               text(100)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  OtherGathPayClsName text(50)  "往来类别"
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(20)
  SquareManName       text(500)
  RecEmpName          text(50)  "制单人"
  RecDt               datetime  "制单日期"
  AuditEmpName        text(50)  "审查人"
  AuditDt             datetime  "审查日期"
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  OperationEmpName    text(50)  "业务员"
  OperationDt         datetime
  Orientation         int  "方向"
  Orientation2        text(4)  "方向"
  Sum                 decimal(19,4)
  OriginBlNo          text(30)  "源单据号"
  Memo                text(500)
  as
    SELECT R.ID, R.BlNo, R.RowNo, M.ComNo, C.ComNm, M.GathPayTypeNo, T.GathPayKindName AS GathPayTypeName, M.OtherGathPayClsNo,
           OC.GathPayTypeName AS OtherGathPayClsName, R.SquareManTypeNo, MT.SQUAREMANTYPENAME AS SquareManTypeName, R.SquareManNo,
           P.SquareManName, RE.EmpNm AS RecEmpName, M.RecDt, AE.EmpNm AS AuditEmpName, M.AuditDt, R.DeptNo, D.DeptNm, R.OperationEmpNo,
           E.EmpNm AS OperationEmpName, R.OperationDt, R.Orientation, CASE WHEN R.Orientation = -1 THEN '贷' ELSE '借' END AS Orientation2,
           R.Sum, R.OriginBlNo, R.Memo
    FROM TCC021 R
    INNER JOIN TCC020 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAS025 T ON T.GathPayKindNo = M.GathPayTypeNo
    LEFT OUTER JOIN TAC008 OC ON OC.GathPayTypeNo = M.OtherGathPayClsNo
    LEFT OUTER JOIN TAS021 MT ON MT.SQUAREMANTYPENO = R.SquareManTypeNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = R.SquareManTypeNo AND P.SquareManNo = R.SquareManNo
    LEFT OUTER JOIN TAF074 RE ON RE.EmpNo = M.RecEmpNo
    LEFT OUTER JOIN TAF074 AE ON AE.EmpNo = M.AuditEmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo
)";
}

} // namespace orvia::schema::account
