#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC002()
{
    return R"(
table TAC002  budget subjects of each budget kind
  detail of TAC003
  owner 3705
  ID                  identity
  BudgetKindNo        text(20)
  BudgetSubjectNo     text(20)
  ListSn              int
  PayoutType          bit default 0
  index BudgetKindNo
  unique BudgetKindNo, BudgetSubjectNo

view VAC002  budget subjects of each budget kind with their names
  ID                  int
  BudgetKindNo        text(20)
  BudgetKindName      text(100)  "预算种类"
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "预算科目"
  ListSn              int
  TAC003_StopUseState bit  "种类启用"
  TAC001_StopUseState bit  "科目启用"
  as
    SELECT TAC002.ID, TAC002.BudgetKindNo, TAC003.BudgetName AS BudgetKindName, TAC002.BudgetSubjectNo,
      TAC001.ChargeSubjectName AS BudgetSubjectName, TAC002.ListSn, TAC003.StopUseState AS TAC003_StopUseState,
      TAC001.StopUseState AS TAC001_StopUseState
    FROM TAC002 LEFT OUTER JOIN TAC001 ON TAC001.ChargeSubjectNo = TAC002.BudgetSubjectNo
      LEFT OUTER JOIN TAC003 ON TAC003.BudgetKindNo = TAC002.BudgetKindNo
)";
}

} // namespace orvia::schema::account
