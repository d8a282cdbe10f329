#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC003()
{
    return R"(
table TAC003  budget kinds
  BudgetKindNo        text(20) key
  BudgetName          text(100)
  StopUseState        bit default 1

table TAC003_1  budget subjects of each budget kind
  ID                  identity
  BudgetKindNo        text(20)
  BudgetSubjectNo     text(20)
  ListSn              int
  index BudgetKindNo

view VAC002  budget subjects of each budget kind with their names
  BudgetKindNo        text(20)
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)
  ListSn              int
  as
    SELECT TAC003_1.BudgetKindNo, TAC003_1.BudgetSubjectNo, TAC001.ChargeSubjectName AS BudgetSubjectName, TAC003_1.ListSn
    FROM TAC003_1 LEFT OUTER JOIN TAC001 ON TAC001.ChargeSubjectNo = TAC003_1.BudgetSubjectNo
)";
}

} // namespace orvia::schema::account
