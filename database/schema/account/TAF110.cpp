/*
 * Returns the declaration of the purchase order states, and of a view that puts their use state
 * into words.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF110()
{
    // StopUseState 1 means in use, despite its name, and 0 or NULL shows as '停用'. OrderNo is
    // unique, so two states cannot share a step, while ListSn may repeat.
    return R"(
table TAF110  the states a purchase order goes through, in the order of OrderNo
  ID                  identity
  OrderStateNo        text(20) key
  OrderStateName      text(50)
  OrderStateCode      text(20)
  OrderNo             int
  ListSn              int
  StopUseState        bit default 1
  unique OrderNo
  unique OrderStateName

view VAF110  the order states with the name of their use state
  ID                  int
  OrderStateNo        text(20)
  OrderStateName      text(50)
  OrderStateCode      text(20)
  OrderNo             int
  ListSn              int
  StopUseState        bit
  StopUseStateName    text(10)  "启用状态"
  as
    SELECT ID, OrderStateNo, OrderStateName, OrderStateCode, OrderNo, ListSn, StopUseState,
           CASE WHEN StopUseState = 1 THEN '启用' ELSE '停用' END AS StopUseStateName
    FROM TAF110
)";
}

} // namespace orvia::schema::account
