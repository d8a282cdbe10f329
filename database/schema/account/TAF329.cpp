#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The periodic bills (周期单据): a bill repeated every month ("3"), quarter ("4")
// or year ("5") between its first and last day; the bills made from it are TAF330's.
const char* TAF329()
{
    return R"(
table TAF329  periodic bills: a bill repeated every month, quarter or year between two days
  owner 2904
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  MeasType            text(2)
  StartDt             datetime
  EndDt               datetime
  unique BlKindNo, BlNo

view VAF329  the periodic bills as their list shows them
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  MeasType            text(2)
  MeasTypeNm          text(10)
  StartDt             datetime
  EndDt               datetime
  as
    SELECT ID, BlKindNo, BlNo, MeasType, CASE MeasType WHEN '3' THEN '月' WHEN '4' THEN '季' ELSE '年' END AS MeasTypeNm, StartDt, EndDt
    FROM TAF329
)";
}

} // namespace orvia::schema::account
