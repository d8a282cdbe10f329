#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA003()
{
    return R"(
table TCA003  lines of expense budgets per budget subject
  detail of TCA002
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BudgetSubjectNo     text(20)
  BudgetSum           money          "预算金额"
  AdjSum              money          "可超额度"
  Memo                text(500)      "备注"
  ListSn              int
  index BlNo
  unique BlNo, BudgetSubjectNo

view VCA003  the lines of the expense budgets with their subjects' names
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BudgetSubjectNo     text(20)
  BudgetSubjectCode   text(50)
  BudgetSubjectName   text(100)
  BudgetSum           money
  AdjSum              money
  Memo                text(500)
  as
    SELECT L.ID, L.BlNo, L.RowNo, L.RowMark, L.BudgetSubjectNo, S.ChargeSubjectCode AS BudgetSubjectCode,
           S.ChargeSubjectName AS BudgetSubjectName, L.BudgetSum, L.AdjSum, L.Memo
    FROM TCA003 L
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo

view VCA002_01  the lines of the expense budgets with their budgets' heads, for the budget subject report
  ID                  int
  BlNo                text(30)   "预算单号"
  BlNo_2              text(30)
  BlKindNo            text(30)
  BudgetName          text(500)  "预算名称"
  BudgetKindNo        text(20)
  BudgetKindName      text(100)  "预算种类"
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)  "预算执行部门"
  OperationDt         datetime   "制单日期"
  BudgetStartDt       datetime   "预算开始日期"
  BudgetCloseDt       datetime   "预算结束日期"
  AreaCourseTypeNo    text(1)
  AreaCourseTypeName  text(10)   "预算区间类型"
  BudgetWorkoutManName text(50)  "编制人"
  ContractNo          text(50)   "合同号"
  ProjNo              text(20)   "项目"
  ParentBudgetNo      text(30)
  IsParent            text(1)
  IsSplit             text(1)
  BlProcStateNo       text(20)
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "支出科目"
  PayoutType          text(10)
  PayoutTypeName2     text(20)   "支出类型"
  Memo                text(500)  "备注"
  as
    SELECT L.ID, B.BlNo, B.BlNo AS BlNo_2, B.BlKindNo, B.BudgetName, B.BudgetKindNo, B.BudgetKindName, B.ComNo, B.DeptNo, B.DeptNm,
           B.RecDt AS OperationDt, B.BudgetStartDt, B.BudgetCloseDt, B.AreaCourseTypeNo, B.AreaCourseTypeName, B.BudgetWorkoutManName,
           B.ContractNo, B.ProjNo, B.ParentBudgetNo, B.IsParent,
           CASE WHEN B.ParentBudgetNo IS NULL OR B.ParentBudgetNo = '' THEN '0' ELSE '1' END AS IsSplit, B.BlProcStateNo,
           L.BudgetSubjectNo, S.ChargeSubjectName AS BudgetSubjectName, S.PayoutType,
           CASE S.PayoutType WHEN 'FYZC' THEN '当期费用支出' WHEN 'JTZC' THEN '计提冲销支出' WHEN 'ZCZC' THEN '资产性支出' END AS PayoutTypeName2, L.Memo
    FROM TCA003 L
    INNER JOIN VCA002 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo
)";
}

} // namespace orvia::schema::account
