#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fund bills and their movements on the company accounts: receipts (TCB001),
// payments (TCB002) and transfers between the company's own accounts (TCB007).
// vcb00_127 lists every confirmed movement of an account, one row a side, in
// the account's currency (what was received or paid; the base amount where
// that is empty); the
// merge and split marks of payments travel with it, so that a reader can leave
// out the bills merged into another one and the sources of splits.
const char* TCB007()
{
    return R"(
table TCB007  transfers between the company's own accounts
  ID                  identity
  ConvAccountBlNo     text(30) key
  ConvAccountTypeNo   int
  BlKindNo            text(30)
  ComNo               text(20)
  RecDt               datetime
  RecManNo            text(20)
  PayAccountNo        text(20)
  SquareDt            datetime
  PayAffirmManNo      text(20)
  GathAccountNo       text(20)
  GathDt              datetime
  GathAffirmManNo     text(20)
  SquareSum           money
  GathSum             money
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)
  index PayAccountNo

view vcb00_127  confirmed movements of the company accounts
  AccountNo           text(20)
  BlKindNo            text(30)
  BlNo                text(30)
  ReceiveSum          money
  PaySum              money
  SquareDt            datetime
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  as
    SELECT AccountNo, BlKindNo, GathBN AS BlNo, COALESCE(ExteriorMoneySum, SquareSum) AS ReceiveSum, 0 AS PaySum, SquareDt,
           NULL AS UniteSplitMark, NULL AS UniteSplitBlNo
    FROM TCB001 WHERE BlProcStateNo = 'END'
    UNION ALL
    SELECT AccountNo, BlKindNo, PayBN, 0, COALESCE(ExteriorMoneySum, SquareSum), SquareDt, UniteSplitMark, UniteSplitBlNo
    FROM TCB002 WHERE BlProcStateNo = 'END'
    UNION ALL
    SELECT PayAccountNo, BlKindNo, ConvAccountBlNo, 0, SquareSum, SquareDt, NULL, NULL
    FROM TCB007 WHERE SquareDt IS NOT NULL
    UNION ALL
    SELECT GathAccountNo, BlKindNo, ConvAccountBlNo, COALESCE(GathSum, SquareSum), 0, GathDt, NULL, NULL
    FROM TCB007 WHERE GathDt IS NOT NULL
)";
}

} // namespace orvia::schema::account
