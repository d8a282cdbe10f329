/*
 * Gives the schema text that places employees in the classes of an assessment type and holds their
 * own formulas, with a view that adds names. A row ties together three things: the type, a class
 * from TCE019 and an employee. VCE013_1 reads it to find the class of a measured value.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees of the classes of the assessment types, each in one class of
// a type, with his own pay formula where the type is priced per employee.
const char* TCE018()
{
    // The unique pair of type and employee does two jobs: it keeps an employee in one class per
    // type, and it lets VCE013_1 join here without repeating a value. Moving him to another class
    // therefore means changing ClsNo, not adding a row. In VCE018 the department and company are
    // those the employee has now in VAF074. ChsExpressionsText is the same text as ExpressionsText
    // under a second name, and Price is not passed on by the view.
    return R"(
table TCE018  employees of the classes and their own pay formulas
  owner 3922
  ID                  identity
  AssessTypeNo        text(20)  "考核类型"
  ClsNo               text(20)  "分类"
  EmpNo               text(20)  "员工"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  Price               decimal(19,4)  "单价"
  unique AssessTypeNo, EmpNo
  index ClsNo

view VCE018  employees of the classes with their departments and formulas
  ID                  int
  AssessTypeNo        text(20)  "考核类型"
  ClsNo               text(20)  "分类"
  ClsName             text(50)  "分类"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门"
  NamePath            text(1000)  "部门"
  NoPath              text(500)  "部门路径"
  ComNo               text(20)  "公司"
  ComNm               text(100)  "公司"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsName     text(50)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  ChsExpressionsText  text(2000)  "单价"
  as
    SELECT S.ID, S.AssessTypeNo, S.ClsNo, C.ClsName, S.EmpNo, E.EmpNm, E.DeptNo, D.DeptNm, D.NamePath, D.NoPath, E.ComNo, E.ComNm,
           S.ExpressionsNo, F.ExpressionsName, S.ExpressionsText, S.ExpressionsText AS ChsExpressionsText
    FROM TCE018 S
    LEFT OUTER JOIN TCE019 C ON C.AssessTypeNo = S.AssessTypeNo AND C.ClsNo = S.ClsNo
    LEFT OUTER JOIN VAF074 E ON E.EmpNo = S.EmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = E.DeptNo
    LEFT OUTER JOIN TCE021 F ON F.ExpressionsNo = S.ExpressionsNo
)";
}

} // namespace orvia::schema::account
