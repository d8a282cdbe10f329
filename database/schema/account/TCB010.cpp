/*
 * Describes the steps of the payment terms and two views that add the unit, which is stored only
 * on the term in TCB009.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The steps of the payment terms (TCB009): so many days after the purchase,
// so much of the amount due (a fraction).
const char* TCB010()
{
    // Both views use an inner join, so a step without its term and a term without steps stay out.
    // PayTypeNo is unique in TCB009, which keeps each step to one row. PayTypeName is a null cast
    // to give the column a text type. The two adjacent literals are joined into one string by the
    // compiler.
    return R"(
table TCB010  the steps of the payment terms: days after the purchase and the share then due
  owner 3001
  ID                  identity
  PayTypeNo           text(50)
  RowNo               int
  RowMark             int
  PayDayNum           int            "付款天数"
  CashPointRate       decimal(18,6)  "现金折扣率"
  index PayTypeNo

view vcb009_01  the steps of every unit's payment terms
  CAUnitNo            text(20)
  PayTypeNo           text(20)
  RowNo               int
  PayDayNum           int
  CashPointRate       decimal(18,6)
  as
    SELECT M.CaUnitNo AS CAUnitNo, M.PayTypeNo, R.RowNo, R.PayDayNum, R.CashPointRate
    FROM TCB009 M
    INNER JOIN TCB010 R ON R.PayTypeNo = M.PayTypeNo
)"
    R"(
view VCB010  the steps of every payment term with its unit, the name of the term given by the form
  ID                  int
  RowNo               int            "序号"
  PayTypeNo           text(20)       "付款方式编码"
  PayTypeName         text(50)       "付款方式"
  RowMark             int
  PayDayNum           int            "付款天数"
  CashPointRate       decimal(18,6)  "现金折扣率"
  CAUnitNo            text(20)       "供应商"
  as
    SELECT R.ID, R.RowNo, R.PayTypeNo, CAST(NULL AS VARCHAR(50)) AS PayTypeName, R.RowMark, R.PayDayNum, R.CashPointRate,
           M.CaUnitNo AS CAUnitNo
    FROM TCB010 R
    INNER JOIN TCB009 M ON M.PayTypeNo = R.PayTypeNo
)";
}

} // namespace orvia::schema::account
