#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The base records taken over from an outside data origin: the internal
// number of each, its number there and the origin.
const char* TAF341()
{
    return R"(
table TAF341  outside numbers of base records
  ID                  identity
  WithinNo            text(50)
  ThirdpartyNo        text(50)
  BasedKind           text(30)
  DataOriginNo        text(20)
  index BasedKind, WithinNo
)";
}

} // namespace orvia::schema::account
