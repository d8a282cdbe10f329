#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Where the browse window puts a master field: its area ("1" the first, "2"
// the second) and its column and row, both counted from 1.
const char* TAS091()
{
    return R"(
table TAS091  read-only browse of a bill kind: master fields shown
  ID                  identity
  BlKindNo            text(30)
  FieldName           text(50)
  AreaNo              text(10)
  ColNo               int
  RowNo               int
  index BlKindNo
)";
}

} // namespace orvia::schema::account
