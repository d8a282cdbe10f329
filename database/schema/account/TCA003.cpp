/*
 * Returns schema text for the budget lines, one per subject within a budget, and a view that sets
 * each line's amount beside the claims charged to it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCA003()
{
    // ExpenseSum takes a claim when its subject's Nopath begins with the line's Nopath, so a line
    // on a parent subject also collects the claims of the subjects below it. If a budget has lines
    // on both levels, a claim on the lower subject counts in both, and the lines' sums must not be
    // added up. Payments are not included.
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

view VCA003  the lines of the expense budgets with their subjects' names and the claims charged at or under each subject
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BudgetSubjectNo     text(20)
  BudgetSubjectCode   text(50)       "科目编码"
  BudgetSubjectName   text(100)      "科目名称"
  BudgetSum           money          "预算金额"
  AdjSum              money          "可超额度"
  ExpenseSum          money          "报销金额"
  Memo                text(500)      "备注"
  as
    SELECT L.ID, L.BlNo, L.RowNo, L.RowMark, L.BudgetSubjectNo, S.ChargeSubjectCode AS BudgetSubjectCode,
           S.ChargeSubjectName AS BudgetSubjectName, L.BudgetSum, L.AdjSum,
           COALESCE((SELECT SUM(C.ExpenseSum) FROM TCA004 C INNER JOIN TAC001 CS ON CS.ChargeSubjectNo = C.BudgetSubjectNo
                     WHERE C.BudgetBlNo = L.BlNo AND C.ShiftToBlKindNo = 'TCA002' AND C.BlProcStateNo IN ('REA', 'INS', 'STA')
                       AND LEFT(CS.Nopath, LEN(S.Nopath)) = S.Nopath), 0) AS ExpenseSum,
           L.Memo
    FROM TCA003 L
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo
)";
}

} // namespace orvia::schema::account
