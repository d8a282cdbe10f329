#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA002()
{
    return R"(
table TCA002  expense budgets
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  BudgetKindNo        text(20)
  ParentBudgetNo      text(30)
  BlActStateNo        text(20)
  BlProcStateNo       text(20)
  index BlNo
  index ParentBudgetNo
)";
}

} // namespace orvia::schema::account
