#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The execution plans of the service orders: a service line's quantity per
// month of the order's execution period, written with the order under its
// number.
const char* TAF300()
{
    return R"(
table TAF300  execution plans of the service orders
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  ParticularNo        text(20)
  YearFen             int
  MonthFen            int
  PlanPerformQuan     decimal(18,4)
  index BlNo

view VAF300  execution plans with their service items
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  ParticularNo        text(20)
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  YearFen             int
  MonthFen            int
  PlanPerformQuan     decimal(18,4)
  AddupTurnInNum      decimal(18,4)
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.ParticularNo, P.ParticularNo AS ServiceChargeNo, C.ServiceChargeName, P.YearFen,
           P.MonthFen, P.PlanPerformQuan, 0 AS AddupTurnInNum
    FROM TAF300 P
    LEFT OUTER JOIN TAF070 C ON C.ServiceChargeNo = P.ParticularNo
)";
}

} // namespace orvia::schema::account
