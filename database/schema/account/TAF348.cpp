/*
 * Schema text of a table whose plain index finds the members by operator and class without
 * forbidding a repeated member.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF348()
{
    return R"(
table TAF348  members of a desktop class
  shared the members of an operator's own desktop classes
  ID                  identity
  LoginID             int
  ClsNo               int
  ObjectNo            int
  index LoginID, ClsNo
)";
}

} // namespace orvia::schema::account
