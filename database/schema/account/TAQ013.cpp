#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fields of an object's bills its approval paths may test, in test order.
const char* TAQ013()
{
    return R"(
table TAQ013  approval condition fields of an object
  ID                  identity
  ObjectNo            int
  CondField           text(50)
  StartState          bit default 1
  Sn                  int default 0
  index ObjectNo
)";
}

} // namespace orvia::schema::account
