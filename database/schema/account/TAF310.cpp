#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Written only through "SaveBillAttachments;1", whole or not at all.
const char* TAF310()
{
    return R"(
table TAF310  files attached to bills
  AttachNo            text(30) key
  BlKindNo            text(30)
  BlNo                text(30)
  AttachType          text(20)
  AttachName          text(500) "附件名称"
  AttachText          binary
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
