/*
 * Describes the income kinds, a view that puts names and texts to their codes, and a second view
 * that offers them as building blocks for formulas. Each kind can point at two payment kinds of
 * TAC050, one it adds to and one it takes from.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income kinds. A kind with a formula (CalcExpressions, items written
// "GZ" + IncomeKindNo + "S") is computed; PrimalExpressions is that formula
// expanded down to items without formulas, kept in step whenever a kind it
// reads changes.
const char* TAC051()
{
    // VAC051 joins TAC050 twice, as P for the added and M for the reduced payment kind; both are
    // left joins, so a kind lacking either one is still listed. EmpCostMark 1 reads as raising
    // cost, 2 as lowering it, and any other value or null as no cost. IVAC051_1 is a two-level
    // tree: 'GZ' and 'KQ' are the group rows with an empty parent, and kind "12" becomes 'GZ12S'
    // under 'GZ'. The closing S ends the number, so 'GZ1S' is not found inside 'GZ12S'. Stopped
    // kinds are listed too, as nothing filters on StopUseState.
    return R"(
table TAC051  income kinds
  owner 3902
  ID                  identity
  IncomeKindNo        text(20) key  "收入种类编号"
  IncomeKindName      text(50)  "收入种类名称"
  IncomeKindCode      text(20)  "收入助记码"
  EmpCostMark         int default 1  "人工成本"
  PaymentKindNo       text(20)  "增加支付种类"
  MinusPaymentKindNo  text(20)  "减少支付种类"
  IfRatepaying        bit default 1  "是否应税"
  IfMonthGrant        bit default 0  "按月发放"
  StopUseState        bit default 1
  Sn                  int  "序号"
  CalcExpressions     text(1000)  "计算公式"
  PrimalExpressions   text(2000)  "展开公式"
  SysMark             bit default 0  "系统定义"
  unique IncomeKindName

view VAC051  income kinds with their payment kinds and mark texts
  ID                  int
  IncomeKindNo        text(20)  "收入种类编号"
  IncomeKindName      text(50)  "收入种类名称"
  IncomeKindCode      text(20)  "收入助记码"
  EmpCostMark         int  "人工成本"
  PaymentKindNo       text(20)  "增加支付种类"
  MinusPaymentKindNo  text(20)  "减少支付种类"
  IfRatepaying        bit  "是否应税"
  IfMonthGrant        bit  "按月发放"
  StopUseState        bit
  Sn                  int  "序号"
  CalcExpressions     text(1000)  "计算公式"
  PrimalExpressions   text(2000)  "展开公式"
  SysMark             bit  "系统定义"
  PaymentKindName     text(50)  "增加支付种类"
  MinusPaymentKindName text(50)  "减少支付种类"
  IfRatepayingStr     text(10)  "是否应税"
  EmpCostMarkStr      text(10)  "人工成本"
  SysMarkStr          text(10)  "定义类型"
  as
    SELECT K.ID, K.IncomeKindNo, K.IncomeKindName, K.IncomeKindCode, K.EmpCostMark, K.PaymentKindNo, K.MinusPaymentKindNo,
           K.IfRatepaying, K.IfMonthGrant, K.StopUseState, K.Sn, K.CalcExpressions, K.PrimalExpressions, K.SysMark,
           P.PaymentKindName, M.PaymentKindName AS MinusPaymentKindName,
           CASE WHEN K.IfRatepaying = 1 THEN '是' ELSE '否' END AS IfRatepayingStr,
           CASE K.EmpCostMark WHEN 1 THEN '增加成本' WHEN 2 THEN '减少成本' ELSE '非成本' END AS EmpCostMarkStr,
           CASE WHEN K.SysMark = 1 THEN '系统定义' ELSE '用户定义' END AS SysMarkStr
    FROM TAC051 K
    LEFT OUTER JOIN TAC050 P ON P.PaymentKindNo = K.PaymentKindNo
    LEFT OUTER JOIN TAC050 M ON M.PaymentKindNo = K.MinusPaymentKindNo

view IVAC051_1  the items a formula may use: the income kinds and the calendar items
  KeyField            text(30)  "项目编码"
  DisplayField        text(50)  "项目名称"
  ParentKeyField      text(30)  "项目分组"
  CalcExpressions     text(1000)  "计算公式"
  PrimalExpressions   text(2000)  "展开公式"
  as
    SELECT 'GZ' AS KeyField, '收入种类' AS DisplayField, '' AS ParentKeyField, '' AS CalcExpressions, '' AS PrimalExpressions
    UNION ALL
    SELECT 'GZ' + IncomeKindNo + 'S', IncomeKindName, 'GZ', CalcExpressions, PrimalExpressions FROM TAC051
    UNION ALL
    SELECT 'KQ', '考勤', '', '', ''
    UNION ALL
    SELECT 'KQWorkDaysS', '当月工作日天数', 'KQ', '', ''
    UNION ALL
    SELECT 'RS3S', '当月天数', 'KQ', '', ''
)";
}

} // namespace orvia::schema::account
