#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS061()
{
    return R"(
table TAS061  change log: the names and numbers records had before they were changed
  ID                  identity
  NoType              text(10)
  No                  text(50)
  PrimaryName         text(200)
  HandlerNo           text(20)
  HandleTime          text(30)
  index NoType, No
)";
}

} // namespace orvia::schema::account
