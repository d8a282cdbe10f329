#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TEA012()
{
    return R"(
table TEA012  components of the bills of materials
  ID                  identity
  BOMNo               text(20)
  InclusivePrdNo      text(20)
  Quantity            decimal(18,4)
  index BOMNo

view VEA012  the components of the bills of materials with their names; the quantity per unit of the parent as RationNum
  ID                  int
  BOMNo               text(20)
  InclusivePrdNo      text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  RationNum           decimal(18,4)
  as
    SELECT E.ID, E.BOMNo, E.InclusivePrdNo, P.PrdCode, P.PrdNm, E.Quantity AS RationNum
    FROM TEA012 E
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo
)";
}

} // namespace orvia::schema::account
