#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF337()
{
    return R"(
table TAF337  the condition layout of an object's query panel
  shared the condition layout an operator arranges on an object's query panel
  ObjectNo            text(20) key
  QueryCondIndividuation memo
)";
}

} // namespace orvia::schema::account
