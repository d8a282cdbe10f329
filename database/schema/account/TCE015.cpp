#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Assessment types: a tree of kinds of measured work, each with its measure
// unit, the income kind its pay is registered under, its direction and where
// its pay formula lives: its own (price type "1"), its classes' (TCE019, "2")
// or each employee's (TCE018, "3"). An employee is in at most one class of a
// type; the class "待分类" is made for every type priced per employee.
const char* TCE015()
{
    return R"(
table TCE015  assessment types
  owner 3921
  ID                  identity
  AssessTypeNo        text(20) key  "考核类型编号"
  AssessTypeName      text(50)  "考核类型名称"
  MeasUnitNo          text(20)  "计量单位"
  IncomeKindNo        text(20)  "收入种类"
  StopUseState        bit default 1  "启用状态"
  PriceTypeNo         text(10)  "计价方式"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  IncomeOrientation   bit default 0  "收入方向"
  ParentNo            text(20)  "上级类型"
  Proportion          float  "权重（%）"
  NoPath              text(500)  "编号路径"
  NamePath            text(1000)  "名称路径"
  MeasPayExpressionsNo text(10)  "计量工资公式"
  ListSn              int  "序号"
  unique AssessTypeName
  index ParentNo
  index MeasUnitNo

view VCE015  assessment types with their unit, income kind and texts
  ID                  int
  AssessTypeNo        text(20)  "考核类型编号"
  AssessTypeName      text(50)  "考核类型名称"
  MeasUnitNo          text(20)  "计量单位"
  IncomeKindNo        text(20)  "收入种类"
  StopUseState        bit  "启用状态"
  PriceTypeNo         text(10)  "计价方式"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  IncomeOrientation   bit  "收入方向"
  ParentNo            text(20)  "上级类型"
  Proportion          float  "权重（%）"
  NoPath              text(500)  "编号路径"
  NamePath            text(1000)  "名称路径"
  MeasPayExpressionsNo text(10)  "计量工资公式"
  ListSn              int  "序号"
  MeasUnitName        text(50)  "计量单位"
  IncomeKindName      text(50)  "收入种类"
  PriceTypeName       text(20)  "计价方式"
  IncomeOrientationName text(10)  "收入方向"
  StopUseStateName    text(10)  "启用状态"
  ExpressionsName     text(50)  "公式类型"
  as
    SELECT T.ID, T.AssessTypeNo, T.AssessTypeName, T.MeasUnitNo, T.IncomeKindNo, T.StopUseState, T.PriceTypeNo, T.ExpressionsNo,
           T.ExpressionsText, T.IncomeOrientation, T.ParentNo, T.Proportion, T.NoPath, T.NamePath, T.MeasPayExpressionsNo, T.ListSn,
           U.MeasUnitName, K.IncomeKindName,
           CASE T.PriceTypeNo WHEN '1' THEN '所有人一样' WHEN '2' THEN '部分人一样' WHEN '3' THEN '一人一样' ELSE '' END AS PriceTypeName,
           CASE WHEN T.IncomeOrientation = 1 THEN '减少收入' ELSE '增加收入' END AS IncomeOrientationName,
           CASE WHEN T.StopUseState = 1 THEN '启用' ELSE '停用' END AS StopUseStateName, F.ExpressionsName
    FROM TCE015 T
    LEFT OUTER JOIN TCE014 U ON U.MeasUnitNo = T.MeasUnitNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = T.IncomeKindNo
    LEFT OUTER JOIN TCE021 F ON F.ExpressionsNo = T.ExpressionsNo
)";
}

} // namespace orvia::schema::account
