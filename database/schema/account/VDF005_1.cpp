/*
 * Supplies the schema text of the view VDF005_1, which gives one wide row for an opportunity of
 * TDF005 whose ProjTypeNo is 'A'. Reports (TBB013) and product requirements (TBB012) can have many
 * rows per opportunity, so each is grouped by SaleProjNo before it is joined. Joined ungrouped,
 * they would repeat the opportunity and multiply Num and Sum. The newest report's ID then fetches
 * its full row as R, from which the three grade names and the audit state follow. The state texts
 * are worked out in the SELECT, beside the codes they explain.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opportunity list: each opportunity with the names of its people and
// customer, the grades of its newest progress report (the highest ID of the
// opportunity's reports, found by one grouped read over the index) and the
// totals of its product requirements.
const char* VDF005_1()
{
    // With reports of ID 4, 7 and 9 the row shows report 9, even if another has a later date. An
    // opportunity without reports has NULL grades and ExamineStateNo 0; without products its Num
    // and Sum are NULL, not 0. The ELSE branches also catch NULL, so an empty BlActStateNo reads
    // '暂停' and an empty FinishState '未完成'. OrderStateNo depends on BlProcStateNo being 'END' and
    // not on FinishState, so the two can disagree. The importance and customer class columns are
    // typed NULLs. TAF071 is joined twice, for the customer and the direct user; the area is the
    // customer's.
    return R"(
view VDF005_1  the opportunities with their newest progress and the totals of their products
  ID                  int
  ProjNo              text(20)  "商机号"
  ProjTypeNo          text(20)  "类型"
  ProjName            text(200)
  ProjDescr           memo  "商机描述"
  ExteriorUnitNo      text(20)  "客户"
  DirectUserNo        text(20)  "直接用户"
  FinishState         bit
  PutInManNo          text(20)  "提交人"
  PutInDeptNo         text(20)  "提交部门"
  PutInTime           datetime  "提交时间"
  PutInDt             datetime  "提交日期"
  StartDt             datetime
  ExpecCompDt         datetime  "预计成交日期"
  EndDt               datetime  "成交日期"
  EndManNo            text(20)  "结案人"
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  RegManNo            text(20)  "登记人"
  RegTime             datetime
  Memo                memo
  IDBlNo              text(40)
  CAUnitNm            text(500) "客户"
  DirectUserNm        text(500) "直接用户"
  PutInManNm          text(50)  "提交人"
  PutInDeptNm         text(50)  "提交部门"
  EmpCode             text(20)  "提交人代码"
  DeptCode            text(20)  "部门代码"
  ProjTypeName        text(100) "类型"
  EndManNm            text(50)  "结案人"
  RegManNm            text(50)  "登记人"
  BlProcStateName     text(50)
  BlActStateName      text(50)
  FinishStateNm       text(6)   "完成状态"
  ProjRateNo          text(20)  "项目进度"
  SaleRateNo          text(20)  "销售进度"
  HoldRateNo          text(20)  "成交把握度"
  ProjRateName        text(50)  "项目进度"
  SaleRateName        text(50)  "销售进度"
  RateName            text(50)  "成交把握度"
  RateScale           float     "把握度比例"
  AdminAreaName       text(50)
  ExteriorUnitAreaNo  text(20)  "客户地域"
  ImportDegreeNo      text(20)  "重要程度"
  ImportDegreeName    text(50)  "重要程度"
  CustClsNo           text(20)  "客户分类"
  CustClsName         text(50)  "客户分类"
  Num                 float
  Sum                 money
  BlState             text(50)  "单据状态"
  BlStateNo           text(50)  "单据状态"
  ExamineStateNo      int       "审定状态"
  ExamineStateName    text(6)   "审定状态"
  OrderStateNo        int       "成交状态"
  OrderStateName      text(4)   "成交状态"
  as
    SELECT P.ID, P.ProjNo, P.ProjTypeNo, P.ProjName, P.ProjDescr, P.ExteriorUnitNo, P.DirectUserNo, P.FinishState, P.PutInManNo,
           P.PutInDeptNo, P.PutInTime, P.PutInDt, P.StartDt, P.ExpecCompDt, P.EndDt, P.EndManNo, P.BlProcStateNo, P.BlActStateNo,
           P.RegManNo, P.RegTime, P.Memo, P.ProjNo AS IDBlNo, U.CAUnitNm, DU.CAUnitNm AS DirectUserNm, PM.EmpNm AS PutInManNm,
           PD.DeptNm AS PutInDeptNm, PM.EmpCode, PD.DeptCode, K.ProjTypeName, EM.EmpNm AS EndManNm, RM.EmpNm AS RegManNm,
           PS.BlProcStateName, CASE WHEN P.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE WHEN P.FinishState = 1 THEN '已完成' ELSE '未完成' END AS FinishStateNm,
           R.ProjRateNo, R.SaleRateNo, R.HoldRateNo, PR.ProjRateName, SR.SaleRateName, HR.RateName, HR.RateScale,
           A.AdminAreaName, U.ExteriorUnitAreaNo, CAST(NULL AS VARCHAR(20)) AS ImportDegreeNo, CAST(NULL AS VARCHAR(50)) AS ImportDegreeName,
           CAST(NULL AS VARCHAR(20)) AS CustClsNo, CAST(NULL AS VARCHAR(50)) AS CustClsName, T.Num, T.Total AS Sum,
           PS.BlProcStateName AS BlState, P.BlProcStateNo AS BlStateNo,
           CASE WHEN R.AuditState = 1 THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN R.AuditState = 1 THEN '已审定' ELSE '未审定' END AS ExamineStateName,
           CASE WHEN P.BlProcStateNo = 'END' THEN 1 ELSE 0 END AS OrderStateNo,
           CASE WHEN P.BlProcStateNo = 'END' THEN '已成交' ELSE '未成交' END AS OrderStateName
    FROM TDF005 P
    LEFT OUTER JOIN (SELECT SaleProjNo, MAX(ID) AS LastID FROM TBB013 GROUP BY SaleProjNo) L ON L.SaleProjNo = P.ProjNo
    LEFT OUTER JOIN TBB013 R ON R.ID = L.LastID
    LEFT OUTER JOIN (SELECT SaleProjNo, SUM(Num) AS Num, SUM(SUM) AS Total FROM TBB012 GROUP BY SaleProjNo) T ON T.SaleProjNo = P.ProjNo
    LEFT OUTER JOIN TAF034 PR ON PR.ProjRateNo = R.ProjRateNo
    LEFT OUTER JOIN TAF035 SR ON SR.SaleRateNo = R.SaleRateNo
    LEFT OUTER JOIN TAF036 HR ON HR.HoldRateNo = R.HoldRateNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.ExteriorUnitNo
    LEFT OUTER JOIN TAF071 DU ON DU.CAUnitNo = P.DirectUserNo
    LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = U.ExteriorUnitAreaNo
    LEFT OUTER JOIN TAF074 PM ON PM.EmpNo = P.PutInManNo
    LEFT OUTER JOIN TAF066 PD ON PD.DeptNo = P.PutInDeptNo
    LEFT OUTER JOIN TAX060 K ON K.ProjTypeNo = P.ProjTypeNo
    LEFT OUTER JOIN TAF074 EM ON EM.EmpNo = P.EndManNo
    LEFT OUTER JOIN TAF074 RM ON RM.EmpNo = P.RegManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = P.BlProcStateNo
    WHERE P.ProjTypeNo = 'A'
)";
}

} // namespace orvia::schema::account
