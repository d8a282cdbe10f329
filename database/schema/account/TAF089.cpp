/*
 * Returns the declaration of depot keepers; neither number is unique, so a depot may have several
 * keepers and an employee several depots.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF089()
{
    return R"(
table TAF089  depot keepers: the employees who keep a depot
  owner 1514
  ID                  identity
  DepotNo             text(20)
  ManageEmpNo         text(20)  "管理员"
  index ManageEmpNo
  index DepotNo
)";
}

} // namespace orvia::schema::account
