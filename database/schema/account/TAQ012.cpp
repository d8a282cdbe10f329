#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Who approves a node (a level of a path); LoginID -1 marks a node that
// needs no approval.
const char* TAQ012()
{
    return R"(
table TAQ012  approvers of approval nodes
  ID                  identity
  LoginID             int
  ObjectNo            int
  HandleNo            int
  CondGroupNo         int
  ListSn              int
  index ObjectNo, CondGroupNo
)";
}

} // namespace orvia::schema::account
