#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Standard tasks: what a task may be, with the hours it takes.
const char* TDF008()
{
    return R"(
table TDF008  standard tasks with their reference hours
  StandardTaskNo      text(20) key
  StandardTaskCode    text(20)
  StandardTaskName    text(50)
  ConsultWorkTime     int
  ListSn              int
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
