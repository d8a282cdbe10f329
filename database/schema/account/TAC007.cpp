#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which bill types a claim of an expense subject may carry. The travel
// standards keep their mark, formula and order on the same rows.
const char* TAC007()
{
    return R"(
table TAC007  bill types of expense subjects
  ID                  identity
  ChargeSubjectNo     text(20)  "费用科目"
  BillTypeNo          text(20)  "票据类型"
  ContlMark           bit default 0  "控制标记"
  CalcExpressions     text(500)  "计算公式"
  ListSn              int
  PayoutType          text(10)  "支出类型"
  unique ChargeSubjectNo, BillTypeNo
)";
}

} // namespace orvia::schema::account
