#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of work done for external units.
const char* TAD026()
{
    return R"(
table TAD026  business work kinds
  ID                  identity
  OperationSwitchNo   text(20) key
  OperationSwitchName text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
