#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The classes of work a task is of.
const char* TAX064()
{
    return R"(
table TAX064  work classes of tasks
  WorkClsNo           text(20) key
  WorkClsCode         text(20)
  WorkClsName         text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
