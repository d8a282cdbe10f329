/*
 * Works like TAS086 but for single operations; these are identified by HandleName within an
 * object, where TAS085 and TAS088 use HandleNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS087()
{
    return R"(
table TAS087  operation rules: an operation is hidden while the objects it depends on are not in use as the rule kind says
  ID                  identity
  ObjectNo            int
  HandleName          text(50)
  MutexDependConnects int
  DependObjectNo      text(500)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
