#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC010()
{
    return R"(
table TCC010  receivables and payables pool
  writer 2980 a cash receipt marks the entries it settles, and releases them
  writer 2981 a bank receipt marks the entries it settles, and releases them
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  MoneyVerifyNo       text(30)
  EnterTime           datetime
  ChangeTime          datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  GathPayTypeNo       text(20)
  OperationDt         datetime
  Orientation         int
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)
  AdjustBN            text(40)
  PayMark             bit default 1
  index BlKindNo, BlNo
  index SquareManTypeNo, SquareManNo
  index MoneyVerifyNo
)";
}

} // namespace orvia::schema::account
