/*
 * Declares one condition a row, put together from a field of TAQ007, an operator of TAQ008 and the
 * value text.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ011()
{
    return R"(
table TAQ011  data-range conditions of operators
  ID                  identity
  LoginID             int
  ObjectNo            int
  BlLeashFieldNo      text(20)
  LogicCollateNo      text(20)
  CondAreaValue       memo
  index LoginID, ObjectNo
)";
}

} // namespace orvia::schema::account
