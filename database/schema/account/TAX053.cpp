#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The states a task passes: 1 issued, 2 received, 3 planned, 4 finished.
const char* TAX053()
{
    return R"(
table TAX053  task states: 1 issued, 2 received, 3 planned, 4 finished
  TaskStateNo         text(1) key
  TaskStateCode       text(20)
  TaskStateName       text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
