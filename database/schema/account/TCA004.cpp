#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA004()
{
    return R"(
table TCA004  expense claim rows
  ID                  identity
  ChargeExpenseNo     text(30)
  BlNo                text(30)
  ComNo               text(20)
  DeptNo              text(20)
  pDt                 datetime
  ChangeDt            datetime
  Memo                text(200)
  BlProcStateNo       text(20)
  BudgetBlNo          text(30)
  BudgetSubjectNo     text(20)
  ExpenseSum          money
  ShiftToBlKindNo     text(30)
  index ChargeExpenseNo
  index BudgetBlNo
)";
}

} // namespace orvia::schema::account
