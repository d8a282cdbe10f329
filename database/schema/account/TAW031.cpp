/*
 * Holds the approval layers of a bill kind; the views of TAW021 and TAW025 match LayNo to HandleNo
 * to name a step.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW031()
{
    return R"(
table TAW031  approval layers per bill kind
  ID                  identity
  BlKindNo            text(30)
  LayNo               int
  LayName             text(100)
  ListSn              int
  UserCustomName      text(100)
  StopUseState        bit default 1
  index BlKindNo
)";
}

} // namespace orvia::schema::account
