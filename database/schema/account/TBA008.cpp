/*
 * Supplies the schema text of the state history of purchase orders and of a view that takes each
 * state's name, code and rank from TAF110.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA008()
{
    // A row written without NowStateMark gets 0 and so is not the current state. Neither index is
    // unique, so whoever marks a new state must also clear the mark on the order's earlier one.
    // OrderNo in the view comes from the state table T; the purchase order's own number is BlNo.
    return R"(
table TBA008  the states a purchase order has reached, one of them its current state
  detail of TBA001
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  OrderStateDt        datetime
  OrderStateNo        text(20)
  NowStateMark        bit default 0
  Memo                text(500)
  index BlNo
  index OrderStateNo

view VBA008  the states of the purchase orders with their names
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  OrderStateDt        datetime
  OrderStateNo        text(20)
  OrderStateName      text(50)
  OrderStateCode      text(20)
  OrderNo             int
  NowStateMark        bit
  Memo                text(500)
  as
    SELECT S.ID, S.BlNo, S.RowNo, S.RowMark, S.OrderStateDt, S.OrderStateNo, T.OrderStateName, T.OrderStateCode,
           T.OrderNo, S.NowStateMark, S.Memo
    FROM TBA008 S
    LEFT OUTER JOIN TAF110 T ON T.OrderStateNo = S.OrderStateNo
)";
}

} // namespace orvia::schema::account
