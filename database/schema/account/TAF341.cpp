#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The base records taken over from an outside data origin: the internal
// number of each, its number there and the origin.
const char* TAF341()
{
    return R"(
table TAF341  outside numbers of base records
  writer 1901 a deleted company loses its outside numbers
  writer 1902 a deleted department too
  writer 1903 a deleted employee too
  writer 1931 an employee deleted in the HR settings too
  writer 1514 a deleted depot too
  ID                  identity
  WithinNo            text(50)
  ThirdpartyNo        text(50)
  BasedKind           text(30)
  DataOriginNo        text(20)
  index BasedKind, WithinNo
  unique ThirdpartyNo, BasedKind, DataOriginNo
)";
}

} // namespace orvia::schema::account
