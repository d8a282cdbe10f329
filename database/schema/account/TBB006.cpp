#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales invoice verifications: sales and invoices of one party matched;
// the least the invoice books touch.
const char* TBB006()
{
    return R"(
table TBB006  sales invoice verifications
  ID                  identity
  InvVerifyNo         int
  ComNo               text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  OperationDt         datetime
  RecManNo            text(20)
  Memo                text(500)
  unique InvVerifyNo

view VBB006  sales invoice verifications with their customers
  ID                  int
  InvVerifyNo         int
  ComNo               text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  OperationDt         datetime
  as
    SELECT V.ID, V.InvVerifyNo, V.ComNo, V.CAUnitNo, U.CAUnitNm, V.OperationDt
    FROM TBB006 V
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = V.CAUnitNo
)";
}

} // namespace orvia::schema::account
