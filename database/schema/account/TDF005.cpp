/*
 * Returns the schema text for one table that holds several kinds of business record and for the
 * four views that read it. TDF005 stores bare numbers for people, departments, customers and
 * states, and the views turn them into names through outer joins, so a record with an unknown or
 * empty number still appears, with a NULL name. Kinds share the rows and are told apart by
 * ProjTypeNo; of the views, VDF005_1 alone filters on it, while the others return records of
 * whatever kind. The tree comes from ParentProjNo, which the two project views follow one step up
 * by joining the table to itself.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opportunity list (VDF005_1) finds each opportunity's newest progress by
// one grouped read of the highest report ID per opportunity, over its index.
const char* TDF005()
{
    // The text is a raw string, so a note written inside it would become part of the schema text;
    // notes belong above the return. The literal ends at the first closing parenthesis directly
    // followed by a double quote. That is why at least one space must stand between a column's
    // length, as in text(20), and its quoted label. The literal has static storage, so the
    // returned pointer stays valid and the caller must not free it.
    return R"(
table TDF005  service demands, installation bills, opportunities and projects, told apart by their kind (ProjTypeNo); projects form a tree by ParentProjNo
  ID                  identity
  ProjNo              text(20) key
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjTypeNo          text(20)
  ParentProjNo        text(20)
  NoPath              text(400)
  ProjDescr           memo  "服务描述"
  ExteriorUnitNo      text(20)  "客户"
  IfMinorDetails      bit default 1               "明细项目"
  FinishState         bit default 0
  PutInManNo          text(20)  "提交人"
  PutInDeptNo         text(20)  "提交部门"
  PutInTime           datetime  "提交时间"
  PutInDt             datetime  "提交日期"
  StartDt             datetime
  StartTime           datetime
  EndDt               datetime
  EndTime             datetime
  EndManNo            text(20)  "结案人"
  ExpecCompDt         datetime  "期望完成日期"
  ExpecCompTime       datetime  "期望完成时间"
  CustDeptNo          text(20)  "客户部门"
  CustManNo           text(20)  "联系人"
  DirectUserNo        text(20)  "直接用户"
  IfMessageOrigin     bit default 0  "来自消息"
  ChangeState         bit default 0  "已接手"
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  ListNo              int
  RegMan              text(20)                    "登记人"
  RegManNo            text(20)  "登记人"
  RegTime             datetime
  Memo                memo
  index ParentProjNo
  index ExteriorUnitNo, PutInDt
  index ProjTypeNo, PutInDt
  index ProjTypeNo, ParentProjNo

view VDF005  the service demands and the other records with the names of their people, customer and states, when they were dispatched, answered and filed
  ID                  int
  ProjNo              text(20)  "服务需求号"
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjTypeNo          text(20)  "类型"
  ParentProjNo        text(20)
  NoPath              text(400)
  ProjDescr           memo  "服务描述"
  ExteriorUnitNo      text(20)  "客户"
  IfMinorDetails      bit                         "明细项目"
  FinishState         bit
  PutInManNo          text(20)  "提交人"
  PutInDeptNo         text(20)  "提交部门"
  PutInTime           datetime  "提交时间"
  PutInDt             datetime  "提交日期"
  StartDt             datetime
  StartTime           datetime
  EndDt               datetime
  EndTime             datetime
  EndManNo            text(20)  "结案人"
  ExpecCompDt         datetime  "期望完成日期"
  ExpecCompTime       datetime  "期望完成时间"
  CustDeptNo          text(20)  "客户部门"
  CustManNo           text(20)  "联系人"
  IfMessageOrigin     bit  "来自消息"
  ChangeState         bit  "已接手"
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  ListNo              int
  RegManNo            text(20)  "登记人"
  RegTime             datetime
  Memo                memo
  PutInManNm          text(50)  "提交人"
  PutInDeptNm         text(50)  "提交部门"
  ProjTypeName        text(100) "类型"
  EndManNm            text(50)  "结案人"
  RegManNm            text(50)  "登记人"
  BlProcStateName     text(50)
  BlActStateName      text(50)
  ExteriorUnitNm      text(500) "客户"
  CustDeptName        text(50)  "客户部门"
  CustManNm           text(50)  "联系人"
  TELNo               text(50)  "联系电话"
  ServiceTypeNm       text(20)  "服务类型"
  OrderTime           datetime  "派工时间"
  ResponseDt          datetime  "响应日期"
  PigeOnHoleTime      datetime  "归档时间"
  as
    SELECT P.ID, P.ProjNo, P.WithinProjNo, P.ProjName, P.ProjTypeNo, P.ParentProjNo, P.NoPath, P.ProjDescr, P.ExteriorUnitNo,
           P.IfMinorDetails, P.FinishState, P.PutInManNo, P.PutInDeptNo, P.PutInTime, P.PutInDt, P.StartDt, P.StartTime, P.EndDt,
           P.EndTime, P.EndManNo, P.ExpecCompDt, P.ExpecCompTime, P.CustDeptNo, P.CustManNo, P.IfMessageOrigin, P.ChangeState,
           P.BlProcStateNo, P.BlActStateNo, P.ListNo, P.RegManNo, P.RegTime, P.Memo,
           PM.EmpNm AS PutInManNm, PD.DeptNm AS PutInDeptNm, K.ProjTypeName, EM.EmpNm AS EndManNm, RM.EmpNm AS RegManNm,
           PS.BlProcStateName, CASE WHEN P.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, U.CAUnitNm AS ExteriorUnitNm, CD.CustDeptName, CM.Name AS CustManNm,
           COALESCE(CM.OfficeTELNo, CM.MobileNo, CD.TELNo) AS TELNo,
           CASE WHEN P.ProjTypeNo = 'D' THEN '安装调试' WHEN P.ProjTypeNo = 'B' THEN '维修服务' ELSE CAST(NULL AS VARCHAR(20)) END AS ServiceTypeNm,
           (SELECT MIN(T.OrderTime) FROM TDF003 T WHERE T.ProjNo = P.ProjNo) AS OrderTime,
           (SELECT MIN(W.Dt) FROM TDF006 W WHERE W.ProjNo = P.ProjNo) AS ResponseDt,
           F.PigeOnHoleTime
    FROM TDF005 P
    LEFT OUTER JOIN TAF074 PM ON PM.EmpNo = P.PutInManNo
    LEFT OUTER JOIN TAF066 PD ON PD.DeptNo = P.PutInDeptNo
    LEFT OUTER JOIN TAX060 K ON K.ProjTypeNo = P.ProjTypeNo
    LEFT OUTER JOIN TAF074 EM ON EM.EmpNo = P.EndManNo
    LEFT OUTER JOIN TAF074 RM ON RM.EmpNo = P.RegManNo
    LEFT OUTER JOIN TAS032 PS ON PS.BlProcStateNo = P.BlProcStateNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.ExteriorUnitNo
    LEFT OUTER JOIN TAD003 CD ON CD.CustDeptNo = P.CustDeptNo
    LEFT OUTER JOIN TAD007 CM ON CM.CustManNo = P.CustManNo
    LEFT OUTER JOIN TAF216 F ON F.BlKindNo = 'TDF005' AND F.BlNo = P.ProjNo

view VDF005_6  a project with its registering employee and its parent project, for the project query's detail panel
  ProjNo              text(20)
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjDescr           memo
  StartDt             datetime
  EndDt               datetime
  RegManNm            text(100)
  RegTime             datetime
  Memo                memo
  FinishState         bit
  ParentProjNo        text(20)
  ParentProjNm        text(200)
  ParentWithinProjNo  text(50)
  as
    SELECT P.ProjNo, P.WithinProjNo, P.ProjName, P.ProjDescr, P.StartDt, P.EndDt, E.EmpNm AS RegManNm, P.RegTime,
           P.Memo, P.FinishState, P.ParentProjNo, U.ProjName AS ParentProjNm, U.WithinProjNo AS ParentWithinProjNo
    FROM TDF005 P
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.RegMan
    LEFT OUTER JOIN TDF005 U ON U.ProjNo = P.ParentProjNo

view VDF005_6Import  the projects to take over, with their parents
  ProjNo              text(20)
  ProjName            text(200)
  NoPath              text(400)
  ParentProjNo        text(20)
  ParentProjNm        text(200)
  ProjDescr           memo
  StartDt             datetime
  EndDt               datetime
  EndManNo            text(20)
  RegManNo            text(20)
  RegTime             datetime
  as
    SELECT P.ProjNo, P.ProjName, P.NoPath, P.ParentProjNo, U.ProjName AS ParentProjNm, P.ProjDescr, P.StartDt, P.EndDt,
           CAST(NULL AS VARCHAR(20)) AS EndManNo, P.RegMan AS RegManNo, P.RegTime
    FROM TDF005 P
    LEFT OUTER JOIN TDF005 U ON U.ProjNo = P.ParentProjNo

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
