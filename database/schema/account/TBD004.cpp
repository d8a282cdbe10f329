/*
 * Hands back the schema text of a table of return visits and of a view that turns its stored
 * numbers into names. A visit holds numbers for employee, customer, department, person and kind of
 * visit, and the view looks up each name when it is read, so a renamed customer shows its new name
 * on old visits too. The outer joins keep a visit whose lookup finds nothing, with a null name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Return visits: after a service demand was served, when and how its customer
// was visited, by whom, and what he said; numbered by a counter of their own.
const char* TBD004()
{
    // TAF074 is joined twice because a visit names two employees: E gives the name for EmpNo and A
    // the one for AuditManNo. Merging the two joins would lose every visit not yet audited, or
    // audited by someone else. AuditStateStr tests only for 1, so a null AuditState reads as 未审定
    // just as 0 does. The index on ServiceDemandNo is not unique, so one demand may have several
    // visits.
    return R"(
table TBD004  return visits of service demands
  owner 4021
  ID                  identity
  ResponseRegNo       text(20) key  "回访单号"
  ResponseDt          datetime  "回访日期"
  EmpNo               text(20)  "员工"
  ServiceDemandNo     text(20)  "服务需求号"
  CustNo              text(20)  "客户"
  CustDeptNo          text(20)  "客户部门"
  CustManNo           text(20)  "客户人员"
  ContactTEL          text(50)  "联系电话"
  CustNotion          text(1000)  "客户意见"
  Memo                text(500)  "备注"
  ResponseTypeNo      text(20)  "回访方式"
  AuditState          bit default 0
  AuditManNo          text(20)
  AuditTime           datetime
  index ServiceDemandNo
  index CustNo, ResponseDt

view VBD004  the return visits with the names of their people, customer and kind
  ID                  int
  ResponseRegNo       text(20)  "回访单号"
  ResponseDt          datetime  "回访日期"
  EmpNo               text(20)
  EmpNm               text(50)  "员工"
  ServiceDemandNo     text(20)  "服务需求号"
  CustNo              text(20)
  CAUnitNm            text(500)  "客户名称"
  CustDeptNo          text(20)
  CustDeptName        text(100)  "客户部门"
  CustManNo           text(20)
  CustManNm           text(50)  "客户人员"
  ContactTEL          text(50)  "联系电话"
  CustNotion          text(1000)  "客户意见"
  Memo                text(500)  "备注"
  ResponseTypeNo      text(20)
  ResponseTypeName    text(50)  "回访方式"
  AuditState          bit
  AuditStateStr       text(30)  "审定状态"
  AuditManNo          text(20)
  AuditManNm          text(50)  "审定人"
  AuditTime           datetime  "审定时间"
  as
    SELECT V.ID, V.ResponseRegNo, V.ResponseDt, V.EmpNo, E.EmpNm, V.ServiceDemandNo, V.CustNo, U.CAUnitNm, V.CustDeptNo, D.CustDeptName,
           V.CustManNo, M.Name AS CustManNm, V.ContactTEL, V.CustNotion, V.Memo, V.ResponseTypeNo, T.ResponseTypeName, V.AuditState,
           CASE WHEN V.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateStr, V.AuditManNo, A.EmpNm AS AuditManNm, V.AuditTime
    FROM TBD004 V
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.EmpNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = V.CustNo
    LEFT OUTER JOIN TAD003 D ON D.CustDeptNo = V.CustDeptNo
    LEFT OUTER JOIN TAD007 M ON M.CustManNo = V.CustManNo
    LEFT OUTER JOIN TAD025 T ON T.ResponseTypeNo = V.ResponseTypeNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = V.AuditManNo
)";
}

} // namespace orvia::schema::account
