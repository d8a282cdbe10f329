/*
 * Supplies the schema text for the rows under a TCA007 bill, one per employee share, with two
 * views over them. VCA008 keeps the rows as they are and adds names, while VCA008_1 folds them
 * into one amount per department of a bill. No department amount is stored, so the shares are the
 * single source for both VCA008_1 and the total in VCA007.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees' shares of a shared-cost apportionment, each charged to a
// department and carried by the employee's company.
const char* TCA008()
{
    // In VCA008 the subject's name comes from TAC022 and falls back to TAC001 when that gives
    // none; a BlKindNo other than 'TCA007_1', null included, reads as 公共费用分摊. VCA008_1 finds each
    // department's lowest RowNo and joins back for its memo: rows 1 and 2 of 40 and 60 give 100
    // with row 1's memo. That join needs RowNo to be distinct within a bill, which no unique key
    // here enforces.
    return R"(
table TCA008  employee shares of shared-cost apportionments
  detail of TCA007
  ID                  identity
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)
  RowNo               int
  RowMark             int
  ChargeSubjectNo     text(20)  "公共分摊科目"
  ComNo               text(20)  "公司"
  DeptNo              text(20)  "部门"
  EmpNo               text(20)  "员工"
  ApportSum           money  "分摊金额"
  Memo                text(5000)
  index BlNo

view VCA008  employee shares of shared-cost apportionments with the names of their employee, company, department and subject
  ID                  int
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)
  BlKindName          text(50)
  RowNo               int
  RowMark             int
  ChargeSubjectNo     text(20)  "公共分摊科目"
  ChargeSubjectName   text(100)  "公共分摊科目名称"
  ComNo               text(20)  "公司"
  ComNm               text(50)
  DeptNo              text(20)  "部门"
  DeptNm              text(100)
  EmpNo               text(20)  "员工"
  EmpNm               text(50)
  ApportSum           money  "分摊金额"
  Memo                text(5000)
  as
    SELECT L.ID, L.BlNo, L.BlKindNo, CASE WHEN L.BlKindNo = 'TCA007_1' THEN '费用计提' ELSE '公共费用分摊' END AS BlKindName, L.RowNo,
           L.RowMark, L.ChargeSubjectNo, COALESCE(S.CommonApportSubjectName, F.ChargeSubjectName) AS ChargeSubjectName, L.ComNo, C.ComNm, L.DeptNo, D.DeptNm, L.EmpNo,
           E.EmpNm, L.ApportSum, L.Memo
    FROM TCA008 L
    LEFT OUTER JOIN TAC022 S ON S.CommonApportSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAC001 F ON F.ChargeSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = L.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.EmpNo

view VCA008_1  the departments of shared-cost apportionments: the sum of their employees' shares and the memo of the first
  BlNo                text(30)  "单据号"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)
  ApportSum           money  "部门金额"
  Memo                text(5000)
  as
    SELECT G.BlNo, G.DeptNo, D.DeptNm, G.ApportSum, F.Memo
    FROM (SELECT BlNo, DeptNo, SUM(ApportSum) AS ApportSum, MIN(RowNo) AS FirstRow FROM TCA008 GROUP BY BlNo, DeptNo) G
    LEFT OUTER JOIN TCA008 F ON F.BlNo = G.BlNo AND F.RowNo = G.FirstRow
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = G.DeptNo
)";
}

} // namespace orvia::schema::account
