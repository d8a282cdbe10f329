#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF089()
{
    return R"(
table TAF089  depots managed by employees
  ID                  identity
  DepotNo             text(20)
  ManageEmpNo         text(20)
  index ManageEmpNo
)";
}

} // namespace orvia::schema::account
