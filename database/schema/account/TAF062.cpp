#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF062()
{
    return R"(
table TAF062  depots of the companies
  DepotNo             text(20) key
  DepotCode           text(20)
  DepotName           text(100)
  AscrpComNo          text(20)
  InDepotCheckMark    bit default 0
  DummyDepotMark      bit default 0
  StopUseState        bit default 1
  index AscrpComNo
)";
}

} // namespace orvia::schema::account
