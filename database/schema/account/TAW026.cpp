#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The approval flows of an object (of its bill kind); a flow's number is the
// text of a number drawn from the counter "TAW026".
const char* TAW026()
{
    return R"(
table TAW026  approval flows
  ObjectNo            int
  GroupingNo          text(20) key
  GroupingName        text(100)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
