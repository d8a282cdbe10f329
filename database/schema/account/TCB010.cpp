#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The steps of the payment terms (TCB009): so many days after the purchase,
// so much of the amount due (a fraction).
const char* TCB010()
{
    return R"(
table TCB010  the steps of the payment terms: days after the purchase and the share then due
  ID                  identity
  PayTypeNo           text(50)
  RowNo               int
  RowMark             int
  PayDayNum           int
  CashPointRate       float
  index PayTypeNo

view vcb009_01  the steps of every unit's payment terms
  CAUnitNo            text(20)
  PayTypeNo           text(20)
  RowNo               int
  PayDayNum           int
  CashPointRate       float
  as
    SELECT M.CaUnitNo AS CAUnitNo, M.PayTypeNo, R.RowNo, R.PayDayNum, R.CashPointRate
    FROM TCB009 M
    INNER JOIN TCB010 R ON R.PayTypeNo = M.PayTypeNo
)";
}

} // namespace orvia::schema::account
