#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF304()
{
    return R"(
table TAF304  files attached to a product class (kind 1), a brand (2) or a category (3)
  owner 1508, 1509, 1512
  ID                  identity
  AttachID            text(20)
  PrdConfiType        text(20)
  PrdConfiNo          text(20)
  AttachName          text(50)
  AttachText          binary
  AttachSize          int
  ListSn              int
  index PrdConfiType, PrdConfiNo
)";
}

} // namespace orvia::schema::account
