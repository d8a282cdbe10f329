#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF182()
{
    return R"(
table TAF182  companies of employees
  ID                  identity
  ComNo               text(20)
  EmpNo               text(20)
  Start1State         bit default 1
  Start1dt            datetime
  index EmpNo
)";
}

} // namespace orvia::schema::account
