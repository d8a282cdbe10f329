#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCB002()
{
    return R"(
table TCB002  payments
  writer 2201/2760 a goods receipt's "付款" pays what it owes, or takes the payment back
  ID                  identity
  PayBN               text(30) key
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  BudgetBlNo          text(30)
  SquareManAccountNo  text(50)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  AccountNo           text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  AffirmManNo         text(20)
  AffirmDt            datetime
  BlProcStateNo       text(20)
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  Memo                text(500)
  index AccountNo

view VCB002  payments with the bills they pay, as the bills' reference checks read them
  ID                  int
  PayBN               text(30)
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  BudgetBlNo          text(30)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  AccountNo           text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  BlProcStateNo       text(20)
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  Memo                text(500)
  as
    SELECT ID, PayBN, BlKindNo, GathPayTypeNo, OriginBlKindNo, OriginBlNo, BudgetBlNo, ComNo, SquareManTypeNo, SquareManNo, DeptNo,
           EmpNo, AccountNo, RecDt, SquareDt,
           SquareSum, BlProcStateNo, UniteSplitMark, UniteSplitBlNo, Memo FROM TCB002
)";
}

} // namespace orvia::schema::account
