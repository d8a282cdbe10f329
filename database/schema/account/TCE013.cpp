/*
 * Gives the schema text for the measured values and three views that read them at different
 * widths. VCE013_1 stays with the row and adds what is needed to price it: unit, type, formula and
 * the employee's class. VCE013 and VCE013_01 join the bill in TCE012 for its date, department and
 * people, so a value without a bill is missing there but still shown by VCE013_1. The type is
 * left-joined throughout, so a value whose type is not found stays, with empty type columns.
 * Values already turned into income are not filtered out; a reader tells them by
 * RelevancyEmpIncomeBN.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The measured values of the assessment registrations, one per row: the
// employee, type and value, and the pay and income bill an income bill made
// from them writes back; the views the registration window, the income bills
// made from the values and the assessment statistics read.
const char* TCE013()
{
    // The formula columns of VCE013_1 come from the type itself, TCE015. For PriceTypeNo '2' or
    // '3' the formula that counts is kept with the class in TCE019 or the employee in TCE018, so
    // PriceTypeNo must be looked at before ExpressionsText is used. The class is found by type and
    // employee together, a pair that TCE018 keeps unique; without that rule one value could appear
    // twice and be paid twice. An employee in no class gets a null ClsNo. VCE013 passes on
    // IncomeOrientation, where 1 means the value reduces income. VCE013_01 joins TAF074 twice: O
    // is the bill's operator, E the assessed employee.
    return R"(
table TCE013  measured values of the assessment registration bills
  detail of TCE012
  writer 3910 the income bill made from the measured values writes its number and each row's pay
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  EmpNo               text(20)  "考核员工"
  AssessTypeNo        text(20)  "考核类型"
  Num                 float  "考核值"
  Sum                 money  "金额"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  RelevancyIncomeBN   text(30)  "收入登记单"
  index BlNo
  index EmpNo, AssessTypeNo
  index RelevancyEmpIncomeBN

view VCE013_1  measured values with their employee, type and the formula that prices them
  ID                  int
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  EmpNo               text(20)  "考核员工"
  AssessTypeNo        text(20)  "考核类型"
  Num                 float  "考核值"
  Sum                 money  "金额"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  RelevancyIncomeBN   text(30)  "收入登记单"
  EmpNm               text(50)  "考核员工"
  AssessTypeName      text(50)  "考核类型"
  MeasUnitName        text(50)  "计量单位"
  IncomeKindNo        text(20)  "收入种类"
  PriceTypeNo         text(10)  "计价方式"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  ClsNo               text(20)  "分类"
  ClsName             text(50)  "分类"
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.EmpNo, R.AssessTypeNo, R.Num, R.Sum, R.RelevancyEmpIncomeBN, R.RelevancyIncomeBN,
           E.EmpNm, T.AssessTypeName, U.MeasUnitName, T.IncomeKindNo, T.PriceTypeNo, T.ExpressionsNo, T.ExpressionsText, S.ClsNo, C.ClsName
    FROM TCE013 R
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo
    LEFT OUTER JOIN TCE015 T ON T.AssessTypeNo = R.AssessTypeNo
    LEFT OUTER JOIN TCE014 U ON U.MeasUnitNo = T.MeasUnitNo
    LEFT OUTER JOIN TCE018 S ON S.AssessTypeNo = R.AssessTypeNo AND S.EmpNo = R.EmpNo
    LEFT OUTER JOIN TCE019 C ON C.AssessTypeNo = S.AssessTypeNo AND C.ClsNo = S.ClsNo

view VCE013  measured values as the income bills made from them read them
  TCE013ID            int
  BlNo                text(30)  "单据编号"
  EmpNo               text(20)  "考核员工"
  AssessTypeNo        text(20)  "考核类型"
  AssessTypeName      text(50)  "考核类型"
  IncomeKindNo        text(20)  "收入种类"
  OperationDeptNo     text(20)  "业务部门"
  OperationEmpNo      text(20)  "业务员"
  OperationDt         datetime  "考核日期"
  IncomeOrientation   bit  "收入方向"
  Num                 float  "考核值"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  as
    SELECT R.ID AS TCE013ID, R.BlNo, R.EmpNo, R.AssessTypeNo, T.AssessTypeName, T.IncomeKindNo, B.OperationDeptNo, B.OperationEmpNo,
           B.OperationDt, T.IncomeOrientation, R.Num, R.RelevancyEmpIncomeBN
    FROM TCE013 R
    INNER JOIN TCE012 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TCE015 T ON T.AssessTypeNo = R.AssessTypeNo

view VCE013_01  every measured value with its bill, people, type and income, as the assessment statistics read them
  ID                  int
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  OperationDt         datetime  "业务日期"
  OperationDeptNo     text(20)  "业务部门"
  OperationDeptNm     text(100)  "业务部门"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员"
  IncomeEmpNo         text(20)  "考核员工"
  IncomeEmpNm         text(50)  "考核员工"
  AssessTypeNo        text(20)  "考核类型"
  AssessTypeName      text(50)  "考核类型"
  Num                 float  "考核值"
  MeasUnitName        text(50)  "计量单位"
  RelevancyEmpIncomeBN text(30)  "收入登记单"
  Memo                text(500)  "备注"
  Sum                 money  "金额"
  BlProcStateNo       text(10)  "单据状态"
  as
    SELECT R.ID, B.BlKindNo, B.BlNo, R.RowNo, B.OperationDt, B.OperationDeptNo, D.DeptNm AS OperationDeptNm, B.OperationEmpNo,
           O.EmpNm AS OperationEmpNm, R.EmpNo AS IncomeEmpNo, E.EmpNm AS IncomeEmpNm, R.AssessTypeNo, T.AssessTypeName, R.Num,
           U.MeasUnitName, R.RelevancyEmpIncomeBN, B.Memo, R.Sum, B.BlProcStateNo
    FROM TCE013 R
    INNER JOIN TCE012 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.OperationDeptNo
    LEFT OUTER JOIN TAF074 O ON O.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo
    LEFT OUTER JOIN TCE015 T ON T.AssessTypeNo = R.AssessTypeNo
    LEFT OUTER JOIN TCE014 U ON U.MeasUnitNo = T.MeasUnitNo
)";
}

} // namespace orvia::schema::account
