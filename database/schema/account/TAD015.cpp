#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Why a unit failed, as the service staff name it when they analyse a fault.
const char* TAD015()
{
    return R"(
table TAD015  fault causes of equipment
  ID                  identity
  FailCauseNo         text(20) key  "故障原因编号"
  FailCauseName       text(100)  "故障原因"
  FailResolventNo     text(200)  "解决办法"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
