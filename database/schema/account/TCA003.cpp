#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA003()
{
    return R"(
table TCA003  lines of expense budgets per budget subject
  detail of TCA002
  ID                  identity
  BlNo                text(30)
  BudgetSubjectNo     text(20)
  BudgetSum           money
  AdjSum              money
  index BlNo
)";
}

} // namespace orvia::schema::account
