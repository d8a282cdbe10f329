#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The grade a service demand's customer gave for each kind of satisfaction:
// one per demand and kind, whichever of the demand's return visits gave it.
const char* TAD043()
{
    return R"(
table TAD043  the satisfaction grades given for a service demand
  writer 4021 a return visit records the demand's grades
  ID                  identity
  ServiceDemandBN     text(20)  "服务需求号"
  WellKindNo          text(20)  "满意度种类"
  WellNo              text(20)  "满意度"
  unique ServiceDemandBN, WellKindNo
)";
}

} // namespace orvia::schema::account
