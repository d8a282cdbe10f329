#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA010()
{
    return R"(
table TCA010  budget adjustment bills
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  RecDt               datetime       "调整日期"
  BudgetAdjManNo      text(20)       "调整人"
  ShiftToBN           text(30)       "预算单号"
  AdjSn               int            "调整序号"
  Memo                text(500)      "备注"
  BlActStateNo        text(20) default 'Active'
  BlProcStateNo       text(20)
  unique BlNo
  unique ShiftToBN, AdjSn
)";
}

} // namespace orvia::schema::account
