/*
 * Supplies the schema text for employees' quotas and the view that explains them. The row holds
 * amount and start day, while the length of the period belongs to the subject in TAC001, so
 * changing it there changes how existing quotas read. VCA029 filters on neither StopUseMark nor
 * StartDt: stopped and future quotas appear too, and a reader wanting the current one must choose.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Employees' quotas on expense subjects under quota control: an amount a
// month, quarter or year (the subject's control period) from a start day on.
// A changed quota is a new row; the old one is stopped, so the history stays.
const char* TCA029()
{
    // StopUseMark is 1 for a quota in use, despite its name. An employee may have several TAF183
    // rows, so the lowest DeptNo with StopUseState 1 is taken to keep one row per quota.
    // RationTypeNm follows the subject's SectionRationType, not the quota's own RationType.
    // Control type 1 reads as quarter, 2 as year, and others, null included, as month.
    return R"(
table TCA029  employees' period quotas on expense subjects
  ID                  identity
  RationNo            text(20)  "定额编号"
  SubjectNo           text(20)  "定额科目"
  EmpNo               text(20)  "员工"
  StandardSum         money  "定额金额"
  StartDt             datetime  "开始日期"
  StopUseMark         bit default 1  "启用"
  RationLeveled       int default 0
  RationType          int default 0
  Memo                text(500)  "备注"
  unique RationNo
  index SubjectNo, EmpNo

view VCA029  period quotas with their employee, his department and the subject's control period
  ID                  int
  RationNo            text(20)  "定额编号"
  SubjectNo           text(20)  "定额科目"
  EmpNo               text(20)  "员工编号"
  EmpNm               text(50)  "员工"
  DeptNo              text(20)
  DeptNm              text(100)  "部门"
  NoPath              text(500)
  StandardSum         money  "定额金额"
  StartDt             datetime  "开始日期"
  StopUseMark         bit  "启用"
  RationLeveled       int
  RationType          int
  RationTypeNm        text(2)  "定额类型"
  Memo                text(500)  "备注"
  ChargeSubjectName   text(100)  "定额科目"
  ChargeSubjectCode   text(50)  "科目助记码"
  SectionRationMark   bit
  SectionRationContlType int
  SectionRationContlTypeNm text(2)  "控制方式"
  as
    SELECT Q.ID, Q.RationNo, Q.SubjectNo, Q.EmpNo, E.EmpNm, D.DeptNo, D.DeptNm, D.NoPath, Q.StandardSum, Q.StartDt, Q.StopUseMark,
           Q.RationLeveled, Q.RationType,
           CASE COALESCE(S.SectionRationType, 0) WHEN 0 THEN '金额' ELSE '数量' END AS RationTypeNm, Q.Memo,
           S.ChargeSubjectName, S.ChargeSubjectCode, S.SectionRationMark, S.SectionRationContlType,
           CASE COALESCE(S.SectionRationContlType, 0) WHEN 1 THEN '季' WHEN 2 THEN '年' ELSE '月' END AS SectionRationContlTypeNm
    FROM TCA029 Q
      LEFT OUTER JOIN TAF074 E ON E.EmpNo = Q.EmpNo
      LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 GROUP BY EmpNo) A ON A.EmpNo = Q.EmpNo
      LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
      LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = Q.SubjectNo
)";
}

} // namespace orvia::schema::account
