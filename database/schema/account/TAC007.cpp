#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which bill types a claim of an expense subject may carry. The travel
// standards keep their mark, formula and order on the same rows: ContlMark 1
// "不受控", 2 "标准控制" (held to the standards), 3 "自动计算" (the formula in
// CalcExpressions, "(TOTALDAY+2)*100").
const char* TAC007()
{
    return R"(
table TAC007  bill types of expense subjects
  writer 3736 the travel-standards workbench keeps the bill types' control marks and formulas
  ID                  identity
  ChargeSubjectNo     text(20)  "费用科目"
  BillTypeNo          text(20)  "票据类型"
  ContlMark           smallint default 0  "控制标记"
  CalcExpressions     text(500)  "计算公式"
  ListSn              int
  PayoutType          text(10)  "支出类型"
  unique ChargeSubjectNo, BillTypeNo

view VAC007  bill types of expense subjects with their names
  ID                  int
  ChargeSubjectNo     text(20)
  ChargeSubjectName   text(100)  "预算科目"
  BillTypeNo          text(20)
  BillTypeName        text(100)  "票据类型"
  as
    SELECT TAC007.ID, TAC007.ChargeSubjectNo, TAC001.ChargeSubjectName, TAC007.BillTypeNo, TAC004.BillTypeName
    FROM TAC007 LEFT OUTER JOIN TAC001 ON TAC001.ChargeSubjectNo = TAC007.ChargeSubjectNo
      LEFT OUTER JOIN TAC004 ON TAC004.BillTypeNo = TAC007.BillTypeNo
)";
}

} // namespace orvia::schema::account
