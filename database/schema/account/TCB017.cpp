#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Internal settlement bills: a payment from one company of the group to another,
// settled inside the total account. VCB017_1 gives each bill twice, once for the
// receiving and once for the paying company; a side counts once the bill is done.
const char* TCB017()
{
    return R"(
table TCB017  internal settlement bills
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20) key
  PayComNo            text(20)
  GathComNo           text(20)
  GathPayTypeNo       text(20)
  OtherGathPayTypeNo  text(20)
  Sum                 decimal(19,4)
  RecManNo            text(20)
  RecTime             datetime
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)

view VCB017_1  internal fund movements of each company
  ComNo               text(20)
  BlNo                text(20)
  GathSum             decimal(19,4)
  GathAffirm          int
  PaySum              decimal(19,4)
  PayAffirm           int
  as
    SELECT GathComNo AS ComNo, BlNo, Sum AS GathSum,
           CASE WHEN BlProcStateNo = 'END' THEN 1 ELSE 0 END AS GathAffirm, 0 AS PaySum, 0 AS PayAffirm
    FROM TCB017
    UNION ALL
    SELECT PayComNo, BlNo, 0, 0, Sum, CASE WHEN BlProcStateNo = 'END' THEN 1 ELSE 0 END
    FROM TCB017
)";
}

} // namespace orvia::schema::account
