/*
 * Supplies the schema text for the lines of budget adjustment bills, an amount per budget subject,
 * whose sum VCA010 shows as the bill's total.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// ShiftToBN repeats the head's column and has its own index, so lines can be found by budget
// without going through TCA010.
const char* TCA011()
{
    // The outer join keeps a line whose subject is not in TAC001, with a null name.
    return R"(
table TCA011  lines of budget adjustment bills
  detail of TCA010
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ShiftToBN           text(30)
  PayOutChargeSubjectNo text(20)
  AdjSum              money          "调整金额"
  Memo                text(500)
  index BlNo
  index ShiftToBN

view VCA011  the lines of the budget adjustment bills with their subjects' names
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ShiftToBN           text(30)
  PayOutChargeSubjectNo text(20)
  ChargeSubjectName   text(100)      "预算科目"
  AdjSum              money
  Memo                text(500)
  as
    SELECT A.ID, A.BlNo, A.RowNo, A.RowMark, A.ShiftToBN, A.PayOutChargeSubjectNo, S.ChargeSubjectName, A.AdjSum, A.Memo
    FROM TCA011 A LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = A.PayOutChargeSubjectNo
)";
}

} // namespace orvia::schema::account
