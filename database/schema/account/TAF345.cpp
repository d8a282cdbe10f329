#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The notices that present must-know documents to a product (ReceiveType 1) or to the
// bills (ReceiveType 2, ReceiveNo 1) or reports (ReceiveNo 2).
const char* TAF345()
{
    return R"(
table TAF345  must-know notices
  InfoNo              text(20) key
  InfoTitle           text(100)
  OriginType          int
  OriginNo            text(20)
  ReceiveType         int
  ReceiveNo           text(20)
  ListSn              int
)";
}

} // namespace orvia::schema::account
