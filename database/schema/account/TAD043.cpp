#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Satisfaction: its kinds, the grades of each kind, and the grade a service
// demand's customer gave for each kind (one per demand and kind, whichever of
// the demand's return visits gave it); and the ways a visit is made.
const char* TAD043()
{
    return R"(
table TAD042  satisfaction kinds
  ID                  identity
  WellKindNo          text(20) key  "满意度种类编号"
  WellKindName        text(50)  "满意度种类"
  StopUseState        bit default 1

table TAD024  satisfaction grades of each kind
  ID                  identity
  WellNo              text(20) key  "满意度编号"
  WellKindNo          text(20)  "满意度种类"
  WellName            text(50)  "满意度"
  StopUseState        bit default 1
  index WellKindNo

table TAD043  the satisfaction grades given for a service demand
  writer 4021 a return visit records the demand's grades
  ID                  identity
  ServiceDemandBN     text(20)  "服务需求号"
  WellKindNo          text(20)  "满意度种类"
  WellNo              text(20)  "满意度"
  unique ServiceDemandBN, WellKindNo

table TAD025  return-visit types
  ID                  identity
  ResponseTypeNo      text(20) key  "回访方式编号"
  ResponseTypeName    text(50)  "回访方式"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
