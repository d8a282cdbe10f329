#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBB018()
{
    return R"(
table TBB018  planned-price bills: the planned prices of one depot from a price-change date
  ID                  identity
  BlNo                text(20) key
  RecDt               datetime
  RecManNo            text(20)
  ChangePriceDt       datetime
  AdjCloseDt          datetime
  BlKindNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  OperationTypeNo     text(20)
  PALDeptNo           text(20)
  PALEmpNo            text(20)
  DepotNo             text(20)
  ComNo               text(20)
  Memo                text(500)
  index DepotNo
)";
}

} // namespace orvia::schema::account
