#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA022()
{
    return R"(
table TBA022  purchase rebate promises: what a supplier has promised to pay back
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) not null
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationTypeNo     text(20)
  OperationDt         datetime
  RecManNo            text(20)
  RecDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  RtnVerifyNo         int
  unique BlNo
  index ComNo, CAUnitNo
)";
}

} // namespace orvia::schema::account
