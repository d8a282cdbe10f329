#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Operation points of a bill flow's object that explain rather than open:
// PointNo is the operation's number, AscrpObject the object.
const char* TAS173()
{
    return R"(
table TAS173  explanations of the operation points of the bill flows
  ID                  identity
  PointNo             text(20)
  AscrpObject         int
  Exp                 memo
  index AscrpObject
)";
}

} // namespace orvia::schema::account
