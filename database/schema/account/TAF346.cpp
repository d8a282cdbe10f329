#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which operator (login number as text) has read which notice; written
// for the session's own login through "MarkInfoRead".
const char* TAF346()
{
    return R"(
table TAF346  read marks of the must-know notices
  ID                  identity
  HandlerID           text(20)
  InfoNo              text(20)
  unique HandlerID, InfoNo
)";
}

} // namespace orvia::schema::account
