#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The assessment registration bill: measured values of employees for
// assessment types on a date. A bill is entered either for one employee (one
// row per type) or for one type (one row per employee). The income bill made
// from its rows writes its number into RelevancyEmpIncomeBN of each row and of
// the bill, and each row's pay into Sum; from then on the bill stays as it is.
const char* TCE012()
{
    return R"(
table TCE012  assessment registration bills
  owner 2512
  writer 3910 the income bill made from the measured values names itself in their registration
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30) key  "单据编号"
  OperationDt         datetime  "考核日期"
  OperationDeptNo     text(20)  "业务部门"
  OperationEmpNo      text(20)  "业务员"
  RegType             bit default 0  "录入形式"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(10)  "单据状态"
  BlActStateNo        text(10)  "活动状态"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  Memo                text(500)  "备注"
  index OperationDt

view VCE012_1  assessment registration bills with their names
  ID                  int
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  OperationDt         datetime  "考核日期"
  OperationDeptNo     text(20)  "业务部门"
  OperationEmpNo      text(20)  "业务员"
  RegType             bit  "录入形式"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(10)  "单据状态"
  BlActStateNo        text(10)  "活动状态"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  Memo                text(500)  "备注"
  RegTypeName         text(20)  "录入形式"
  AssessTypeName      text(50)  "考核类型"
  DeptNm              text(100)  "业务部门"
  EmpNm               text(50)  "业务员"
  RecManNm            text(50)  "制单人"
  BlActStateName      text(20)  "活动状态"
  BlProcStateName     text(50)  "单据状态"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.OperationDt, B.OperationDeptNo, B.OperationEmpNo, B.RegType, B.RecManNo, B.RecDt,
           B.BlProcStateNo, B.BlActStateNo, B.RelevancyEmpIncomeBN, B.Memo,
           CASE WHEN B.RegType = 1 THEN '按考核类型' ELSE '按考核员工' END AS RegTypeName,
           (SELECT MIN(T.AssessTypeName) FROM TCE013 R INNER JOIN TCE015 T ON T.AssessTypeNo = R.AssessTypeNo WHERE R.BlNo = B.BlNo) AS AssessTypeName,
           D.DeptNm, E.EmpNm, M.EmpNm AS RecManNm,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, P.BlProcStateName
    FROM TCE012 B
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
