/*
 * Declares the business flows, keyed by FlowNo; FlowFormatNo refers to a drawing in TAS095, so two
 * flows can share one drawing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS094()
{
    return R"(
table TAS094  business flows of the systems
  ID                  identity
  FlowNo              text(20) key
  FlowName            text(100)
  SysName             text(100)
  FlowFormatNo        text(20)
  ParalObjectNoList   text(500)
  Exp                 memo
)";
}

} // namespace orvia::schema::account
