#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF310()
{
    return R"(
table TAF310  files attached to bills
  shared the attachments of bills, added and dropped with the bill by whoever saves it
  AttachNo            text(30) key
  BlKindNo            text(30)
  BlNo                text(30)
  AttachType          text(20)
  AttachName          text(500)
  AttachText          binary
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
