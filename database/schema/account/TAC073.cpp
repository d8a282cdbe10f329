#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC073()
{
    return R"(
table TAC073  the departments of a budget kind (WorkoutManNo null) and their preparers
  ID                  identity
  BudgetKindNo        text(50)
  DeptNo              text(20)
  WorkoutManNo        text(20)
  index BudgetKindNo
)";
}

} // namespace orvia::schema::account
