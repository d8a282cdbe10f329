#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA003()
{
    return R"(
table TCA003  lines of expense budgets per budget subject
  detail of TCA002
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BudgetSubjectNo     text(20)
  BudgetSum           money          "预算金额"
  AdjSum              money          "可超额度"
  Memo                text(500)      "备注"
  ListSn              int
  index BlNo
  unique BlNo, BudgetSubjectNo

view VCA003  the lines of the expense budgets with their subjects' names
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BudgetSubjectNo     text(20)
  BudgetSubjectCode   text(50)
  BudgetSubjectName   text(100)
  BudgetSum           money
  AdjSum              money
  Memo                text(500)
  as
    SELECT L.ID, L.BlNo, L.RowNo, L.RowMark, L.BudgetSubjectNo, S.ChargeSubjectCode AS BudgetSubjectCode,
           S.ChargeSubjectName AS BudgetSubjectName, L.BudgetSum, L.AdjSum, L.Memo
    FROM TCA003 L
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo
)";
}

} // namespace orvia::schema::account
