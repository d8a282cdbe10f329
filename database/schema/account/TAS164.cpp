#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The must-know documents: a short description, and the detailed text when there is one.
const char* TAS164()
{
    return R"(
table TAS164  must-know documents
  DocNo               text(20) key
  DocName             text(100)
  DocDescr            text(2000)
  DocText             binary
  RelevancyKind       int
  RelevancyNo         text(40)
  ListSn              int
  KindNo              text(20)
)";
}

} // namespace orvia::schema::account
