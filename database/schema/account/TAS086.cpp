/*
 * Declares the rules that stop objects; an object can have several, and each keeps its
 * DependObjectNo within 500 characters.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS086()
{
    return R"(
table TAS086  object rules: an object is stopped while the objects it depends on are not in use as the rule kind says
  ID                  identity
  ObjectNo            int
  MutexDependConnects int
  DependObjectNo      text(500)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
