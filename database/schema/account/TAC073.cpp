/*
 * Supplies the schema text for the departments and preparers attached to a budget kind.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC073()
{
    // WorkoutManNo is part of the unique key so that a department can have several preparers.
    return R"(
table TAC073  the departments of a budget kind (WorkoutManNo null) and their preparers
  detail of TAC003
  ID                  identity
  BudgetKindNo        text(50)
  DeptNo              text(20)
  WorkoutManNo        text(20)
  index BudgetKindNo
  unique BudgetKindNo, DeptNo, WorkoutManNo
)";
}

} // namespace orvia::schema::account
