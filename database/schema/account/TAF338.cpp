#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF338()
{
    return R"(
table TAF338  objects related to an operator: the reports and report templates handed to him
  ID                  identity
  LoginID             int
  RelevancyObjectTypeNo int
  RelevancyObjectNo   int
  index LoginID
)";
}

} // namespace orvia::schema::account
