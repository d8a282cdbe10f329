#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A further field test that applies to one approver of one node.
const char* TAW030()
{
    return R"(
table TAW030  extra conditions of node approvers
  ID                  identity
  ObjectNo            int
  HandleNo            int
  CondGroupNo         int
  LoginID             int
  CondField           text(50)
  CondFieldValue      text(4000)
  index ObjectNo, CondGroupNo
)";
}

} // namespace orvia::schema::account
