#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC003()
{
    return R"(
table TAC003  budget kinds
  BudgetKindNo        text(20) key
  BudgetName          text(100)      "预算种类名称"
  BudgetKindCode      text(20)       "助记码"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
