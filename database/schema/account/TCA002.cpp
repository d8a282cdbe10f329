#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA002()
{
    return R"(
table TCA002  expense budgets
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  BudgetName          text(500)
  BudgetKindNo        text(20)
  ComNo               text(20)
  DeptNo              text(20)
  BudgetStartDt       datetime
  BudgetCloseDt       datetime
  ContractBN          text(30)
  ParentBudgetNo      text(30)
  BlActStateNo        text(20)
  BlProcStateNo       text(20)
  index BlNo
  index ParentBudgetNo

view VCA002  the expense budgets with the names of their company and department
  ID                  int
  BlNo                text(30)
  BlKindNo            text(30)
  BudgetName          text(500)
  BudgetKindNo        text(20)
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  BudgetStartDt       datetime
  BudgetCloseDt       datetime
  ContractBN          text(30)
  ParentBudgetNo      text(30)
  BlActStateNo        text(20)
  BlProcStateNo       text(20)
  as
    SELECT B.ID, B.BlNo, B.BlKindNo, B.BudgetName, B.BudgetKindNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.BudgetStartDt,
           B.BudgetCloseDt, B.ContractBN, B.ParentBudgetNo, B.BlActStateNo, B.BlProcStateNo
    FROM TCA002 B
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
)";
}

} // namespace orvia::schema::account
