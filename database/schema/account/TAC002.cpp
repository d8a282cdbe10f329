#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC002()
{
    return R"(
table TAC002  budget subjects of each budget kind
  detail of TAC003
  ID                  identity
  BudgetKindNo        text(20)
  BudgetSubjectNo     text(20)
  ListSn              int
  PayoutType          bit default 0
  index BudgetKindNo
  unique BudgetKindNo, BudgetSubjectNo

view VAC002  budget subjects of each budget kind with their names
  BudgetKindNo        text(20)
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)
  ListSn              int
  as
    SELECT TAC002.BudgetKindNo, TAC002.BudgetSubjectNo, TAC001.ChargeSubjectName AS BudgetSubjectName, TAC002.ListSn
    FROM TAC002 LEFT OUTER JOIN TAC001 ON TAC001.ChargeSubjectNo = TAC002.BudgetSubjectNo
)";
}

} // namespace orvia::schema::account
