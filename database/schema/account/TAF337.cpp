#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF337()
{
    return R"(
table TAF337  an object's layout: its query panel's conditions, its report's offered summary conditions
  shared the layout an operator who may configure the object arranges (written through SaveObjectIndividuation)
  ObjectNo            text(20) key
  QueryCondIndividuation memo
  TotalCondIndividuation memo
)";
}

} // namespace orvia::schema::account
