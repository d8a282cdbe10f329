/*
 * Returns the schema text of the instalments planned for a sales order, and of a view that adds
 * the name of each one's receipt kind.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The instalment receipt plan of a sales order: each instalment runs
// AccountDt days from ReturnFundCalcDt.
const char* TBB026()
{
    // No due date is stored or computed here; a reader adds AccountDt days to ReturnFundCalcDt, so
    // 30 days from 1 March end on 31 March. An instalment whose receipt kind isn't found in TAF093
    // stays in the view with a NULL name.
    return R"(
table TBB026  instalment receipt plans of the sales orders
  detail of TBB001
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  Sn                  int
  ReturnFundTypeNo    text(20)
  ReturnFundCalcDt    datetime
  AccountDt           int
  FutureReturnFundSum money
  index BlNo

view VBB026  instalment receipt plans with the names of their receipt kinds
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  Sn                  int
  ReturnFundTypeNo    text(20)
  ReturnFundTypeName  text(50)
  ReturnFundCalcDt    datetime
  AccountDt           int
  FutureReturnFundSum money
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.Sn, P.ReturnFundTypeNo, K.ReturnFundTypeName, P.ReturnFundCalcDt, P.AccountDt,
           P.FutureReturnFundSum
    FROM TBB026 P
    LEFT OUTER JOIN TAF093 K ON K.ReturnFundTypeNo = P.ReturnFundTypeNo
)";
}

} // namespace orvia::schema::account
